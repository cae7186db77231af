#!/usr/bin/env bash
# Plays the skills one after another headless from a prepared player record
# and writes a screenshot of each: the time stop, the vortex, the laser, the
# super mode and the side cannons. The record (scripts/skills_record.json)
# is enciphered with the build's save settings (savetool) into a store file
# of the run's own, so the player's real record is left alone.
#   scripts/skills_tour.sh [OUT_DIR]     (default out/skills)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$ROOT/out/skills}"
"$ROOT/scripts/setup.sh" dev >&2
bin="$ROOT/build/dev/bin"
mkdir -p "$out"
store="$out/store.xml"
value="$("$bin/savetool" encode < "$ROOT/scripts/skills_record.json")"
printf '<?xml version="1.0" encoding="utf-8"?>\n<userDefault>\n<entry key="res" value="%s"/>\n</userDefault>\n' \
  "$value" > "$store"
# Frames (1/60 s) of each shot: the ice, the whirl at its widest, the beams,
# a super-mode volley, the side cannons' first volley.
shots=()
for frame in 180 612 912 1134 1250; do shots+=(--screenshot-frame "$frame"); done
XDG_DATA_HOME="$out/data" "$bin/fishgame" --headless --seed 3 --store "$store" --fixed-dt 0.0166667 \
  --frames 1260 --input-script "$ROOT/scripts/skills_tour.txt" --screenshot "$out/skills.png" "${shots[@]}"
echo "Skills tour done: screenshots in $out/ (skills-FRAME.png)."
