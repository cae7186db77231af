#!/usr/bin/env bash
# Missing and damaged resources under play: with each file of the pack
# removed in turn, and then cut to half its size, the game must launch from
# that pack alone and autoplay a few seconds (into the sea, shots, skills,
# dialogs, payments) with the coin ledger checked every frame, ending with
# exit code 0 and no sanitizer report.
#   scripts/resource_play_sweep.sh                every file of the pack, both ways
#   scripts/resource_play_sweep.sh gres/dat/fish.dat gres/ui/box_shop.gui
#                                                 only these files
#   scripts/resource_play_sweep.sh --sample 2     two files spread over the list (what CI runs)
# Options: --build-dir DIR (default build/sanitize, used as it is), --jobs N
# (default: half the cores), --seconds S of autoplay (default 6), --out DIR
# (default out/resource_play_sweep: the logs of failed cases).
# The player starts from the prepared record of scripts/skills_record.json
# (every skill unlocked), so the skills' effects are read too. Ends with one
# line per way: "removed: A of N ran clean".
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build="$ROOT/build/sanitize"
jobs=$(( ($(nproc) + 1) / 2 ))
seconds=6
sample=0
out="$ROOT/out/resource_play_sweep"
files=()
while (($#)); do
  case "$1" in
    --build-dir) build="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --sample) sample="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    -*) echo "resource_play_sweep.sh: unknown option $1" >&2; exit 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
for tool in fishgame respack savetool; do
  [[ -x "$build/bin/$tool" ]] || { echo "resource_play_sweep.sh: no $build/bin/$tool" >&2; exit 1; }
done
[[ -d "$build/res" ]] || { echo "resource_play_sweep.sh: no resource tree $build/res" >&2; exit 1; }

scratch="$out/scratch"
rm -rf "$scratch"
mkdir -p "$scratch"
source "$ROOT/scripts/sweep_common.sh"
sweep_environment
record="$("$build/bin/savetool" encode < "$ROOT/scripts/skills_record.json")" || exit 1
printf '<?xml version="1.0" encoding="utf-8"?>\n<userDefault>\n<entry key="res" value="%s"/>\n</userDefault>\n' \
  "$record" > "$scratch/store.xml"

# Autoplays from the pack in $1/pack with a store of its own; the log goes to
# $1/log. Succeeds when the game ended well with no report.
play() {
  local dir="$1"
  mkdir -p "$dir/data" "$dir/loose"
  cp "$scratch/store.xml" "$dir/store.xml"
  XDG_DATA_HOME="$dir/data" timeout 600 "$build/bin/fishgame" --headless --size 320x180 --seed 3 \
    --store "$dir/store.xml" --autoplay "$seconds" --pack-dir "$dir/pack" --res-dir "$dir/loose" \
    >"$dir/log" 2>&1 || return 1
  ! grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer' "$dir/log"
}

mkdir -p "$scratch/whole/pack"
"$build/bin/respack" build "$build/res" "$scratch/whole/pack/zuka_res" >/dev/null || exit 1
if ! play "$scratch/whole"; then
  echo "resource_play_sweep.sh: the game fails even with the whole pack (log: $scratch/whole/log)" >&2
  exit 1
fi
"$build/bin/respack" list "$scratch/whole/pack/zuka_res" | cut -f1 | sort > "$scratch/packed.txt"
total=$(wc -l < "$scratch/packed.txt")
if ((${#files[@]} == 0)); then
  mapfile -t files < "$scratch/packed.txt"
  if ((sample > 0 && sample < total)); then
    picked=()
    for ((i = 0; i < sample; ++i)); do picked+=("${files[$(( (2 * i + 1) * total / (2 * sample) ))]}"); done
    files=("${picked[@]}")
  fi
fi
echo "the pack holds $total files; trying ${#files[@]} of them, removed and cut to half, with $seconds s of autoplay"

# One case: $1 "removed" or "truncated", $2 the file. Prints "way ok|FAILED file".
sweep_one() {
  local way="$1" file="$2" dir
  dir=$(mktemp -d "$scratch/case.XXXXXX")
  cp -al "$build/res" "$dir/res" 2>/dev/null || cp -a "$build/res" "$dir/res"
  local target="$dir/res/$file"
  rm -f "$target"  # a hard link: the build's own copy stays whole
  if [[ "$way" == truncated ]]; then
    head -c $(( $(stat -c %s "$build/res/$file") / 2 )) "$build/res/$file" > "$target"
  fi
  mkdir -p "$dir/pack"
  if "$build/bin/respack" build "$dir/res" "$dir/pack/zuka_res" >/dev/null && play "$dir"; then
    echo "$way ok $file"
    rm -rf "$dir"
  else
    local keep="$out/$way-${file//\//_}"
    rm -rf "$keep"
    mkdir -p "$keep"
    mv "$dir/log" "$keep/" 2>/dev/null
    rm -rf "$dir"
    echo "$way FAILED $file (log: $keep/log)"
  fi
}
export -f sweep_one play
export build scratch out seconds

sweep_report
