#!/usr/bin/env bash
# Contact sheets of the generated sea art, for looking at it side by side:
#   scripts/art_sheets.sh [BUILD_DIR] [OUT_DIR]
# writes OUT_DIR/fish_small.png and fish_big.png (every swim and caught frame
# of every kind, canvases outlined), floors.png (the four sea floors with
# fish, nets and coins at true scale), floor_N.png (each floor alone) and
# effects.png (every effect frame), dialogs.png (every dialog filled),
# coins.png (the three coin bursts) and play.png (the play screen with the
# cannon console over the four floors); the single shots go to OUT_DIR/shots.
set -euo pipefail
build="${1:-build/dev}"
out="${2:-$build/art-sheets}"
sheet="$build/bin/contactsheet"
res="$build/res"
mkdir -p "$out"
strips() {
  local name="$1" cell="$2"; shift 2
  local args=()
  for k in "$@"; do args+=(--strip "fish_${k}_"); done
  "$sheet" "$res" "$out/$name.png" "${args[@]}" --strips-only --boxes --cell "$cell" >/dev/null
}
strips fish_small 130 1 2 3 4 5 6 7 8 9 14
strips fish_big 200 10 11 12 13
"$sheet" --mock "$res" "$out/floors.png"
for i in 0 1 2 3; do
  "$sheet" --picture "$out/floor_$i.png" "$res/gres/map_bg_$i.jpg"
done
"$sheet" "$res" "$out/effects.png" --only net_ --only bullet_ --only laser_ --only frozen_ \
  --only conn_ --strip conn_line_h_ --strip conn_circle_ --strip laser_beam_ --cell 160 >/dev/null
# Every dialog filled with the real tables (the desktop dialog demo).
shots="$out/shots"
mkdir -p "$shots"
game() { "$build/bin/fishgame" --headless --res-dir "$res" --fixed-dt 0.0166667 "$@" >/dev/null 2>&1; }
dialogs=(box_shop box_lvup box_set box_buy_item_pause box_buy_item_fast box_buy_item_aim box_buy_item_fz
         box_buy_item_vortex box_buy_item_laser box_gift_11 box_gift_12 box_gift_13 box_gift_14 box_gift_15
         box_gift_16 newbie_pause)
pngs=()
for d in "${dialogs[@]}"; do
  game --demo "$d" --frames 40 --screenshot "$shots/$d.png" || echo "art_sheets: $d failed" >&2
  pngs+=("$shots/$d.png")
done
"$build/bin/layoutsheet" "$out/dialogs.png" 4 480 "${pngs[@]}"
# The three coin bursts near their peak (frame 45: popped in, the sea dimmed,
# the fountain in the air).
pngs=()
for k in 0 1 2; do
  game --preview "gres/ui/ef_node_coin_$k.gui" --frames 45 --screenshot "$shots/coin_$k.png" ||
    echo "art_sheets: coin burst $k failed" >&2
  pngs+=("$shots/coin_$k.png")
done
"$build/bin/layoutsheet" "$out/coins.png" 3 640 "${pngs[@]}"
# The play screen with the cannon console over each of the four floors: a
# level-6 record (scripts/skills_record.json with an empty power bar), into
# the sea, one shot. The seed picks the floor: 2 reef, 1 kelp, 3 ship, 5 deep.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
record="$(sed 's/"power": [0-9]*/"power": 0/' "$root/scripts/skills_record.json" | "$build/bin/savetool" encode)"
printf '0.5 tap 480 118\n2.5 tap 480 300\n' > "$shots/play_input.txt"
pngs=()
for seed in 2 1 3 5; do
  printf '<?xml version="1.0" encoding="utf-8"?>\n<userDefault>\n<entry key="res" value="%s"/>\n</userDefault>\n' \
    "$record" > "$shots/store_$seed.xml"
  XDG_DATA_HOME="$shots/data" game --seed "$seed" --store "$shots/store_$seed.xml" --frames 170 \
    --input-script "$shots/play_input.txt" --screenshot "$shots/play_$seed.png" || echo "art_sheets: play $seed failed" >&2
  pngs+=("$shots/play_$seed.png")
done
"$build/bin/layoutsheet" "$out/play.png" 2 720 "${pngs[@]}"
echo "$out"
