#!/usr/bin/env bash
# A live-tuning session played headless, as a game maker would try it: the
# game runs with --tune on a scratch copy of the content sources, a seasoned
# player holds the fire down, and the tables are edited and saved while it
# plays: a catch chance, a shot cost, then a slip (a lost comma) and a value
# out of range. Screenshots go to OUT (default out/tune/), the toasts to OUT/run.log.
#   scripts/tune_session.sh [OUT]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$ROOT/out/tune}"
"$ROOT/scripts/setup.sh" dev >&2
bin="$ROOT/build/dev/bin"
rm -rf "$out"
mkdir -p "$out/shots"
cp -r "$ROOT/assets/gres" "$out/src"
# A player past the guide at level 18 with every cannon open (the top one,
# cannon 7, in hand: no level on the way opens another), no power saved up.
python3 - "$ROOT/scripts/skills_record.json" > "$out/record.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
r.update({"lv": 18, "exp": 0, "coin": 2000000, "power": 0, "pers": [{"id": p, "lock": False} for p in (5, 10, 20, 50, 100)]})
r["weopons"] = [{"id": i, "lock": False} for i in range(1, 8)]
print(json.dumps(r))
PY
"$bin/savetool" encode < "$out/record.json" > "$out/record.txt"
printf '<?xml version="1.0" encoding="utf-8"?>\n<userDefault>\n<entry key="res" value="%s"/>\n</userDefault>\n' \
  "$(cat "$out/record.txt")" > "$out/store.xml"
# Into the sea, the daily gift taken, then the finger stays down and wanders
# over the water.
{
  echo "2.5 tap 480 118"
  echo "3.8 tap 480 124"
  echo "5.0 down 480 330"
  # Every half minute the finger lifts and presses again, as a player's
  # does (a level reached on the way ends a held finger's fire).
  for t in $(seq 7 3 260); do
    x=$((300 + (t * 37) % 360)) y=$((250 + (t * 23) % 130))
    if ((t % 30 == 1)); then echo "$t up $x $y"; echo "$t.5 down $x $y"; else echo "$t move $x $y"; fi
  done
} > "$out/input.txt"
shots=()
for f in $(seq 120 120 15000); do shots+=(--screenshot-frame "$f"); done
XDG_DATA_HOME="$out/data" "$bin/fishgame" --headless --tune --tune-dir "$out/src" --store "$out/store.xml" \
  --frames 15000 --input-script "$out/input.txt" --screenshot "$out/shots/s.png" "${shots[@]}" > "$out/run.log" 2>&1 &
game=$!
# Each edit waits for its frame of play (headless, a frame is 1/60 s of game
# time, whatever the machine's speed): the screenshot of that frame is there.
edit() {
  while [[ ! -f "$out/shots/s-$1.png" ]] && kill -0 "$game" 2>/dev/null; do sleep 0.2; done
  echo "frame $1 ($(($1 / 60)) s of play): $2" >> "$out/edits.log"
}
# The player holds cannon 7 (bullet 8: the seventh catch chance of every fish).
# First the shot cost: four times dearer, the return falls to about a quarter.
edit 3600 "weapon.dat: cannon 7 costs 20 coins a shot (was 5)"
sed -i '0,/"lv": 7, "coin": 5,/s//"lv": 7, "coin": 20,/' "$out/src/dat/weapon.dat"
# Then the catch chances: four times as likely at cannon 7, the return comes back.
edit 7920 "fish.dat: every fish's chance at cannon 7 four times as high"
python3 - "$out/src/dat/fish.dat" <<'PY'
import re, sys
p = sys.argv[1]; s = open(p).read()
s = re.sub(r'"catch_chances": \[((?:\d+, ){6})(\d+),',
           lambda m: '"catch_chances": [%s%d,' % (m.group(1), min(1000, 4 * int(m.group(2)))), s)
open(p, 'w').write(s)
PY
edit 12240 "fish.dat: the comma after line 5 lost"
sed -i '5s/},$/}/' "$out/src/dat/fish.dat"
edit 12720 "weapon.dat: cannon 2 costs -5 coins"
sed -i '0,/"lv": 2, "coin": 2,/s//"lv": 2, "coin": -5,/' "$out/src/dat/weapon.dat"
wait "$game"
echo "Tuning session done: $(grep -c 'fishgame:' "$out/run.log") toasts in $out/run.log, screenshots in $out/shots/."
