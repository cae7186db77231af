#!/usr/bin/env bash
# A seeded play session with frame statistics: the scripted minute of play
# (scripts/play_minute.txt: into the sea, past the welcome gift, the time-stop
# button once), then taps over the water every 0.4 s and a held, dragged
# finger each further minute, drawn headless at 960 x 540. Prints the --stats
# line ("frames N draw_calls_mean X ... peak_rss_mb R").
#   bench/play_session.sh [BUILD_DIR] [FRAMES]   (default build/dev, 36000 = 10 minutes)
# Environment: PIN (a command prefix for the run, e.g. "taskset -c 0,1").
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$ROOT/build/dev}"
frames="${2:-36000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
script="$work/session.txt"
cp "$ROOT/scripts/play_minute.txt" "$script"
minutes=$(((frames + 3599) / 3600))
points=("480 300" "300 350" "650 280" "200 250" "760 380" "480 450" "380 200" "580 220" "420 330" "700 200")
for ((m = 1; m < minutes; ++m)); do
  for ((i = 0; i < 145; ++i)); do
    # Taps every 0.4 s from 0.5 s into the minute, with a held finger from 40 s to 43 s.
    t=$(awk -v m="$m" -v i="$i" 'BEGIN { printf "%.2f", m * 60 + 0.5 + i * 0.4 }')
    s=$(awk -v i="$i" 'BEGIN { t = 0.5 + i * 0.4; print (t >= 39.5 && t < 43.5) ? 1 : 0 }')
    ((s)) || echo "$t tap ${points[i % 10]}"
  done
  echo "$((m * 60 + 40)).00 down 300 300"
  echo "$((m * 60 + 41)).00 move 500 350"
  echo "$((m * 60 + 42)).00 move 700 300"
  echo "$((m * 60 + 43)).00 up 700 300"
done | sort -g -s -k1,1 >>"$script"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
read -r -a pin <<<"${PIN:-}"
XDG_DATA_HOME="$work" "${pin[@]}" "$build/bin/fishgame" --headless --seed 7 --store "$work/store.xml" \
  --fixed-dt 0.0166667 --frames "$frames" --input-script "$script" --stats | grep '^frames '
