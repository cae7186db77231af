#!/usr/bin/env bash
# Screenshots of the game as a player meets it, for looking at side by side:
#   scripts/play_tour.sh [BUILD_DIR] [OUT_DIR]
# The play scene's moments come from playtour (one scene a process, each on a
# fixed seed and clock): the first minute of a new player (first_minute_entry,
# _1.5s, _10s, _60s after the welcome gift), a catch (catch_*, and a middle
# or big fish caught in the open, catch_big_*), the reef's light with a big
# fish in it (sea_reef_*), the three coin bursts over their lives
# (burst_big_*, burst_super_*, burst_mega_*), a level-up alone (levelup_*)
# and one gained during a MEGA WIN (levelup_during_burst_*), every skill
# (skill_*; skill_laser_sparks where its beams hit a fish), every guide step
# with a tap it holds back (guide_<item>_*), every dialog opened from the sea
# (dialog_*_open). The desktop program adds the title (title.png), its
# payment dialog over the shop, an item and a gift (pay_*.png) and its exit
# question (exit.png). Contact sheets
# of each group go to OUT_DIR/sheet_<group>.png; the pictures to OUT_DIR/shots.
set -euo pipefail
build="${1:-build/dev}"
out="${2:-$build/play-tour}"
shots="$out/shots"
mkdir -p "$shots"
res="$build/res"
status=0
for scene in $("$build/bin/playtour" --list); do
  "$build/bin/playtour" "$res" "$shots" "$scene" || { echo "play_tour: $scene failed" >&2; status=1; }
done
# The title and the desktop payment dialog, from the program itself.
game() { "$build/bin/fishgame" --headless --res-dir "$res" --fixed-dt 0.0166667 "$@" >/dev/null 2>&1; }
game --seed 1 --frames 90 --screenshot "$shots/title.png" || { echo "play_tour: title failed" >&2; status=1; }
# The largest shop offer, a buy-item offer and a gift, each buy button tapped.
pay() {
  local name="$1" demo="$2" x="$3" y="$4"
  printf '0.5 tap %s %s\n' "$x" "$y" > "$shots/pay_$name.txt"
  game --demo "$demo" --frames 60 --input-script "$shots/pay_$name.txt" --screenshot "$shots/pay_$name.png" ||
    { echo "play_tour: payment $name failed" >&2; status=1; }
}
pay shop_20 box_shop 736 182
pay item_laser box_buy_item_laser 480 128
pay gift_11 box_gift_11 480 122
# The desktop exit question, asked by the back key on the title.
printf '0.5 key escape\n' > "$shots/exit.txt"
game --frames 60 --input-script "$shots/exit.txt" --screenshot "$shots/exit.png" || { echo "play_tour: exit failed" >&2; status=1; }
# One contact sheet a group.
sheet() {
  local group="$1"; shift
  local pngs=()
  for pattern in "$@"; do
    for f in "$shots"/$pattern; do [[ -f "$f" ]] && pngs+=("$f"); done
  done
  # A group an older build has no pictures for gets no sheet.
  if ((${#pngs[@]})); then
    "$build/bin/layoutsheet" "$out/sheet_$group.png" 4 480 "${pngs[@]}"
  fi
}
sheet first_minute 'first_minute_*.png' 'title.png'
sheet catch 'catch_*.png'
sheet sea 'sea_*.png'
sheet bursts 'burst_big_*.png' 'burst_super_*.png' 'burst_mega_*.png'
sheet levelups 'levelup_*.png'
sheet skills 'skill_*.png'
sheet guide 'guide_*.png'
sheet dialogs 'dialog_*.png' 'pay_*.png' 'exit.png'
echo "$out"
exit "$status"
