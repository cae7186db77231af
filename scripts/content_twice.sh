#!/usr/bin/env bash
# Builds the generated content (the resource tree and the pack) twice, in two
# fresh build folders, and compares every file byte for byte:
#   scripts/content_twice.sh [WORK_DIR] [JOBS] [PRESET] [SECOND_PRESET]
# WORK_DIR (default: a new folder under /tmp) gets first/ and second/, clean
# builds of the targets game_res and game_pack only, the first of the
# configure preset PRESET (default dev), the second of SECOND_PRESET (default
# the same one; "dev sanitize" sets gcc's optimised build against clang's
# sanitizer build), and first.sha256 and second.sha256, the hashes of every
# file of res/ and of the pack. Prints the files that differ or are missing on
# one side; exits 1 if there is any, 0 when both builds made the same bytes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${1:-$(mktemp -d /tmp/content_twice.XXXXXX)}"
jobs="${2:-4}"
presets=("${3:-dev}" "${4:-${3:-dev}}")
mkdir -p "$work"
sides=(first second)
for i in 0 1; do
  side="${sides[$i]}" preset="${presets[$i]}"
  dir="$work/$side"
  rm -rf "$dir"
  cmake --preset "$preset" -S "$root" -B "$dir" >"$work/$side.configure.log" 2>&1 ||
    { echo "content_twice: configuring $dir failed (see $work/$side.configure.log)" >&2; exit 2; }
  cmake --build "$dir" --target game_res game_pack -j "$jobs" >"$work/$side.build.log" 2>&1 ||
    { echo "content_twice: building $dir failed (see $work/$side.build.log)" >&2; exit 2; }
  pack="$(cd "$dir" && find . -path ./res -prune -o -type f -name zuka_res -print | head -n 1)"
  [[ -n "$pack" ]] || { echo "content_twice: no pack in $dir" >&2; exit 2; }
  (cd "$dir" && { find res -type f -print0 | sort -z | xargs -0 sha256sum; sha256sum "$pack"; }) >"$work/$side.sha256"
done
echo "content_twice: $(wc -l <"$work/first.sha256") files in the first build, $(wc -l <"$work/second.sha256") in the second"
if diff <(sort -k2 "$work/first.sha256") <(sort -k2 "$work/second.sha256") >"$work/differ.txt"; then
  echo "content_twice: the same bytes from both builds (hashes in $work)"
  exit 0
fi
echo "content_twice: the builds differ (< first, > second):" >&2
cat "$work/differ.txt" >&2
exit 1
