#!/usr/bin/env bash
# One contact sheet per language of what a player reads: the title, the sea
# with its HUD, every dialog and the newbie guide, rendered headless by the
# desktop program with --lang. Sheets go to OUT (default out/lang/), one
# OUT/<code>.png each, the single pictures beside them.
#   scripts/language_sheets.sh [OUT]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$ROOT/out/lang}"
"$ROOT/scripts/setup.sh" dev >&2
bin="$ROOT/build/dev/bin"
mkdir -p "$out"
dialogs=(box_shop box_lvup box_set box_buy_item_pause box_buy_item_laser box_gift_11 box_gift_12 box_gift_13
         box_gift_14 box_gift_15 box_gift_16 newbie_pause newbie_vortex)
for code in en es de zh ja; do
  dir="$out/$code"
  rm -rf "$dir"
  mkdir -p "$dir"
  shots=()
  # The title, and the sea a moment after the play button (a new player's welcome gift taken).
  printf '1.0 tap 480 118\n2.2 tap 480 110\n' > "$dir/enter.txt"
  XDG_DATA_HOME="$dir/data" "$bin/fishgame" --headless --lang "$code" --frames 240 --input-script "$dir/enter.txt" \
    --screenshot "$dir/play.png" --screenshot-frame 50 --screenshot-frame 100 --screenshot-frame 240 >/dev/null
  shots+=("$dir/play-50.png" "$dir/play-100.png" "$dir/play-240.png")
  for d in "${dialogs[@]}"; do
    XDG_DATA_HOME="$dir/data" "$bin/fishgame" --headless --lang "$code" --demo "$d" --frames 30 \
      --screenshot "$dir/$d.png" >/dev/null
    shots+=("$dir/$d.png")
  done
  "$bin/layoutsheet" "$out/$code.png" 4 480 "${shots[@]}" >/dev/null
  echo "$out/$code.png"
done
