#!/usr/bin/env bash
# A long autoplay run in the sanitizer build with the coin ledger checked
# every frame, sampling the program's resident memory while it runs.
#   scripts/soak.sh [SECONDS] [OUT_DIR] [SEED]
# SECONDS of game time (default 3600: 216000 frames of 1/60 s), played from
# the prepared record of scripts/skills_record.json (every skill unlocked)
# in a store of the run's own. OUT_DIR (default out/soak) receives the
# program's output (soak.log), the memory samples (rss.csv: wall seconds,
# resident MB) and a summary (summary.txt). The program and its resources
# are copied first, so rebuilding the worktree during the run changes nothing.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-3600}"
out="${2:-$ROOT/out/soak}"
seed="${3:-11}"
# The window is small by default: the drawing still runs every frame, with
# fewer pixels to fill in software GL, so an hour of game time fits in less.
size="${SOAK_SIZE:-320x180}"
build="${SOAK_BUILD:-$ROOT/build/sanitize}"
[[ -x "$build/bin/fishgame" ]] || "$ROOT/scripts/setup.sh" sanitize >&2
mkdir -p "$out"
rm -rf "$out/game"
mkdir -p "$out/game/bin"
cp "$build/bin/fishgame" "$out/game/bin/"
cp -r "$build/res" "$build/pack" "$out/game/"
[[ -x "$build/bin/savetool" ]] || cmake --build "$build" --target savetool >&2
store="$out/store.xml"
value="$("$build/bin/savetool" encode < "$ROOT/scripts/skills_record.json")"
printf '<?xml version="1.0" encoding="utf-8"?>\n<userDefault>\n<entry key="res" value="%s"/>\n</userDefault>\n' \
  "$value" > "$store"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
preload=()
for driver in /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
  [[ -f "$driver" ]] && { preload=(env "LD_PRELOAD=$driver"); break; }
done
frames=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 60 + 0.5 }')
start=$(date +%s)
rm -f "$out/first_frame.png"
XDG_DATA_HOME="$out/data" "${preload[@]}" "$out/game/bin/fishgame" --headless --seed "$seed" --store "$store" \
  --size "$size" --fixed-dt 0.0166667 --frames "$frames" --autoplay "$seconds" --stats \
  --screenshot "$out/first_frame.png" --screenshot-frame 1 >"$out/soak.log" 2>&1 &
pid=$!
echo "seconds,rss_mb" > "$out/rss.csv"
# The first sample waits for the game to be up (its first frame, written as
# first_frame.png): at once it would measure the program being loaded, a
# fraction of a megabyte.
until [[ -s "$out/first_frame.png" ]] || ! kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null || true)
  [[ -n "$rss" ]] && echo "$(( $(date +%s) - start )),$rss" >> "$out/rss.csv"
  sleep 10
done
status=0
wait "$pid" || status=$?
{
  echo "exit $status after $(( $(date +%s) - start )) s wall, $frames frames of game time ($seconds s)"
  grep -E '^(frames|autoplay|ledger)' "$out/soak.log" || true
  echo "sanitizer reports: $(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out/soak.log" || true)"
  awk -F, 'NR > 1 { n++; v[n] = $2; if ($2 > peak) peak = $2 }
           END { if (n) printf "rss samples %d, first %.1f MB, peak %.1f MB, last %.1f MB\n", n, v[1], peak, v[n] }' \
    "$out/rss.csv"
} | tee "$out/summary.txt"
exit "$status"
