#!/usr/bin/env bash
# Missing and damaged resources: the game must launch and run its title scene
# whatever single file of its pack is gone, or cut to half its size.
#   scripts/resource_sweep.sh                 every file the launch and the title read, both ways
#   scripts/resource_sweep.sh gres/dat/fish.dat gres/ui/form_menu.gui
#                                             only these files
#   scripts/resource_sweep.sh --sample 4      four files spread over the list (what CI runs)
# Options: --preset dev|sanitize (default sanitize: a sanitizer report is a
# failure too), --build-dir DIR (use that build as it is, without building),
# --jobs N (default: cores), --frames N (default 120).
#
# First the game runs from the whole pack and lists what it read
# (--list-reads). Then, for each file of that list: a copy of the resource
# tree (hard links) without the file, or with it cut to half, is packed with
# tools/respack into a scratch folder; the game starts headless from that pack
# alone (no loose files) as a fresh player, runs the title scene for the
# frames with a drag and a tap on the water, and must end with exit code 0
# and no sanitizer report. Ends with one line per way ("removed: A of N ran
# clean"); failures keep their log and pack in out/resource_sweep/.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

preset=sanitize
build=""
jobs=$(nproc)
frames=120
sample=0
files=()
while (($#)); do
  case "$1" in
    --preset) preset="$2"; shift 2 ;;
    --build-dir) build="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --sample) sample="$2"; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    -*) echo "resource_sweep.sh: unknown option $1" >&2; exit 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
if [[ -z "$build" ]]; then
  build="$ROOT/build/$preset"
  "$ROOT/scripts/setup.sh" "$preset" >/dev/null || { echo "resource_sweep.sh: the build failed" >&2; exit 1; }
fi
for tool in fishgame respack; do
  [[ -x "$build/bin/$tool" ]] || { echo "resource_sweep.sh: no $build/bin/$tool" >&2; exit 1; }
done
[[ -d "$build/res" ]] || { echo "resource_sweep.sh: no resource tree $build/res" >&2; exit 1; }

out="$ROOT/out/resource_sweep"
scratch="$build/resource_sweep"
rm -rf "$scratch"
mkdir -p "$out" "$scratch"

source "$ROOT/scripts/sweep_common.sh"
sweep_environment
# A drag over the water and a tap beside the title, away from the play button.
printf '0.5 drag 150 450 800 420 0.5\n1.3 tap 120 480\n' > "$scratch/input.txt"

# Runs the game from the pack in $1/pack as a fresh player of its own; the
# log goes to $1/log. Succeeds when the game ended well with no report.
run_game() {
  local dir="$1"
  shift
  mkdir -p "$dir/data" "$dir/loose"
  XDG_DATA_HOME="$dir/data" timeout 300 "$build/bin/fishgame" --headless --size 480x270 --frames "$frames" \
    --fixed-dt 0.0166667 --input-script "$scratch/input.txt" --pack-dir "$dir/pack" --res-dir "$dir/loose" \
    "$@" >"$dir/log" 2>&1 || return 1
  ! grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer' "$dir/log"
}

# The whole pack first: what the launch and the title read.
mkdir -p "$scratch/whole/pack"
"$build/bin/respack" build "$build/res" "$scratch/whole/pack/zuka_res" >/dev/null || exit 1
if ! run_game "$scratch/whole" --list-reads "$scratch/reads.txt"; then
  cp "$scratch/whole/log" "$out/whole.log"
  echo "resource_sweep.sh: the game fails even with the whole pack (log: out/resource_sweep/whole.log)" >&2
  exit 1
fi
"$build/bin/respack" list "$scratch/whole/pack/zuka_res" | cut -f1 | sort > "$scratch/packed.txt"
comm -12 "$scratch/reads.txt" "$scratch/packed.txt" > "$scratch/candidates.txt"
total=$(wc -l < "$scratch/candidates.txt")
if ((${#files[@]} == 0)); then
  mapfile -t files < "$scratch/candidates.txt"
  if ((sample > 0 && sample < total)); then
    picked=()
    for ((i = 0; i < sample; ++i)); do picked+=("${files[$(( (2 * i + 1) * total / (2 * sample) ))]}"); done
    files=("${picked[@]}")
  fi
fi
echo "the launch and the title read $total of the pack's $(wc -l < "$scratch/packed.txt") files; trying ${#files[@]} of them, removed and cut to half"

# One case: $1 "removed" or "truncated", $2 the file. Prints "way ok|FAILED file".
sweep_one() {
  local way="$1" file="$2"
  local dir
  dir=$(mktemp -d "$scratch/case.XXXXXX")
  cp -al "$build/res" "$dir/res" 2>/dev/null || cp -a "$build/res" "$dir/res"
  local target="$dir/res/$file"
  if [[ "$way" == removed ]]; then
    rm -f "$target"
  else
    local size
    size=$(stat -c %s "$target")
    head -c $((size / 2)) "$build/res/$file" > "$target.half"
    rm -f "$target"  # a hard link: the build's own copy stays whole
    mv "$target.half" "$target"
  fi
  mkdir -p "$dir/pack"
  if "$build/bin/respack" build "$dir/res" "$dir/pack/zuka_res" >/dev/null && run_game "$dir"; then
    echo "$way ok $file"
    rm -rf "$dir"
  else
    local keep
    keep="$out/$way-$(tr '/' '_' <<<"$file")"
    rm -rf "$keep"
    mkdir -p "$keep"
    mv "$dir/log" "$dir/pack" "$keep/" 2>/dev/null
    rm -rf "$dir"
    echo "$way FAILED $file (log: ${keep#"$ROOT"/}/log)"
  fi
}
export -f sweep_one run_game
export build scratch out frames ROOT

sweep_report
