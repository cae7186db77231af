#!/usr/bin/env bash
# Contact sheets of the generated sea art, for looking at it side by side:
#   scripts/art_sheets.sh [BUILD_DIR] [OUT_DIR]
# writes OUT_DIR/fish_small.png and fish_big.png (every swim and caught frame
# of every kind, canvases outlined), floors.png (the four sea floors with
# fish, nets and coins at true scale), floor_N.png (each floor alone) and
# effects.png (every effect frame).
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
echo "$out"
