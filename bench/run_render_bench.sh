#!/usr/bin/env bash
# Runs render_bench (the raw GL loop and the renderers) one by one in separate processes, alternating
# them for several rounds so that a busy machine slows all of them alike, and
# prints one CSV line per repetition. SFML needs an X display: without one the
# script uses xvfb-run.
#   bench/run_render_bench.sh [BUILD_DIR] [ROUNDS] > results.csv
set -euo pipefail
build="${1:-build/dev}"
rounds="${2:-3}"
wrap=()
[[ -z "${DISPLAY:-}" ]] && wrap=(xvfb-run -a)
echo "name,iterations,real_time_ms,cpu_time_ms,draw_calls"
for ((r = 1; r <= rounds; ++r)); do
  for b in RawGL OurRenderer SdlRenderer SfmlSprites SfmlVertexArray; do
    "${wrap[@]}" "$build/bin/render_bench" --benchmark_filter="BM_$b/" --benchmark_min_time=0.2 \
      --benchmark_repetitions=3 --benchmark_format=csv 2>/dev/null |
      grep '^"BM_' | grep -v -E '_(mean|median|stddev|cv)"' |
      awk -F, '{ print $1 "," $2 "," $3 "," $4 "," $11 }'
  done
done
