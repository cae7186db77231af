#!/usr/bin/env bash
# Runs every benchmark of the build and writes its CSV under
# bench/results/<machine>/ (one file per benchmark program), then prints a
# short summary, also kept as summary.txt with the machine it ran on: every
# figure side by side with what it is measured against in the same run
# (start-up and session memory against the bare SDL + GL program that opens
# the same window, the busy frame's fill per sheet drawn plain and with the
# drawing shortcuts, the sprite path against the raw GL loop and the peers,
# fuzz inputs per CPU second when a fuzz build is there).
#   bench/run_all.sh [BUILD_DIR] [MACHINE]      (default build/release, llvmpipe-15core)
# Environment: CORES (taskset list for the timed runs, default 0,1: the
# 2-core figures), SESSION_FRAMES (frames of each memory session, default
# 36000 = 10 minutes of game time), ROUNDS (render rounds, default 3),
# FUZZ_BUILD (a fuzz preset's build folder, default build/fuzz; skipped when
# absent), FUZZ_SECONDS (CPU seconds per fuzz target, default 20).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$ROOT/build/release}"
machine="${2:-llvmpipe-15core}"
cores="${CORES:-0,1}"
frames="${SESSION_FRAMES:-36000}"
rounds="${ROUNDS:-3}"
fuzz_build="${FUZZ_BUILD:-$ROOT/build/fuzz}"
fuzz_seconds="${FUZZ_SECONDS:-20}"
out="$ROOT/bench/results/$machine"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
pin=(taskset -c "$cores")
load_start="$(cut -d' ' -f1-3 /proc/loadavg)"  # the machine is shared: its load goes into the summary
note="# $(nproc)-core machine shared with other jobs, timed runs on cores $cores, $(date -u +%Y-%m-%d)."

# Google Benchmark CSV, without its aggregate rows' noise columns. The CSV
# writer needs the same counters in every row: a program whose benchmarks
# count different things is run one benchmark at a time, each with a header.
gbench() {
  local name="$1"
  shift
  echo "$note" >"$out/$name.csv"
  local rows
  if rows="$("${pin[@]}" "$build/bin/$name" --benchmark_format=csv "$@" 2>/dev/null)"; then
    sed -n '/^name,/,$p' <<<"$rows" >>"$out/$name.csv"
    return
  fi
  local b
  for b in $("$build/bin/$name" --benchmark_list_tests 2>/dev/null); do
    "${pin[@]}" "$build/bin/$name" --benchmark_format=csv --benchmark_filter="^$b\$" "$@" 2>/dev/null |
      sed -n '/^name,/,$p' >>"$out/$name.csv" || echo "# $b did not finish" >>"$out/$name.csv"
  done
}

for b in actions_bench armature_bench sea_bench startup_bench launch_bench texture_bench effects_bench \
  image_decode_bench teardown_bench play_bench play_logic_bench play_frame_bench; do
  [[ -x "$build/bin/$b" ]] || continue
  echo "bench: $b" >&2
  gbench "$b" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
done
echo "bench: process_start_bench" >&2
gbench process_start_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

echo "bench: render_bench ($rounds rounds)" >&2
{
  echo "$note"
  "${pin[@]}" "$ROOT/bench/run_render_bench.sh" "$build" "$rounds"
} >"$out/render_bench.csv"

# Memory of a long session: the summary line of --stats, for the title and the sea demo.
echo "bench: sessions of $frames frames" >&2
{
  echo "$note"
  echo "run,frames,draw_calls_mean,draw_calls_max,cpu_ms_mean,cpu_ms_p95,peak_rss_mb"
  # The floor: the same window, cleared, for as many frames.
  line="$("${pin[@]}" "$build/bin/bare_window" --headless --frames "$frames" --stats | grep '^frames ')"
  awk '{ print "bare," $2 "," $4 "," $6 "," $8 "," $10 "," $12 }' <<<"$line"
  for run in title "demo sea"; do
    data="$(mktemp -d)"
    extra=()
    [[ "$run" == "demo sea" ]] && extra=(--demo sea)
    line="$(XDG_DATA_HOME="$data" "${pin[@]}" "$build/bin/fishgame" --headless --frames "$frames" --stats \
      "${extra[@]}" | grep '^frames ')"
    rm -rf "$data"
    awk -v run="${run// /_}" '{ print run "," $2 "," $4 "," $6 "," $8 "," $10 "," $12 }' <<<"$line"
  done
  # Scripted play: taps, nets and coin flights in the sea, for the first
  # minute alone and for the whole session (memory flat after the first minute).
  # A session that ends without its statistics line (killed, crashed) is
  # noted with its exit status instead of stopping the whole run.
  for run in play_1min play; do
    n=3600
    [[ "$run" == play ]] && n="$frames"
    status=0
    line="$(PIN="${pin[*]}" "$ROOT/bench/play_session.sh" "$build" "$n")" || status=$?
    if [[ -n "$line" ]]; then
      awk -v run="$run" '{ print run "," $2 "," $4 "," $6 "," $8 "," $10 "," $12 }' <<<"$line"
    else
      echo "# $run: the session of $n frames printed no statistics (exit status $status)"
    fi
  done
} >"$out/session.csv"

# The busy frame's fill on the software rasteriser, by sheet: every draw
# finished on its own, frames drawn plain and with the shortcuts in turn.
echo "bench: fill of the busy frame" >&2
{
  echo "$note"
  "${pin[@]}" "$build/bin/play_frame_bench" --fill 200
} >"$out/fill.csv"

# Fuzz inputs per CPU second: each target of a fuzz build for a while on its seeds.
if [[ -d "$fuzz_build/bin" ]]; then
  echo "bench: fuzz targets, $fuzz_seconds s each" >&2
  {
    echo "$note"
    echo "target,runs,cpu_s,inputs_per_cpu_s"
    for f in "$fuzz_build"/bin/*_fuzz; do
      [[ -x "$f" ]] || continue
      name="$(basename "$f")"
      corpus="$ROOT/fuzz/corpus/${name%_fuzz}"
      work="$(mktemp -d)"
      [[ -d "$corpus" ]] && cp -r "$corpus/." "$work/" 2>/dev/null || true
      # One worker; its own report carries the run count, /usr/bin/time its CPU seconds.
      report="$(ASAN_OPTIONS=detect_leaks=0 "${pin[@]}" /usr/bin/time -f 'cpu %U %S' "$f" -max_total_time="$fuzz_seconds" \
        -print_final_stats=1 "$work" 2>&1 || true)"
      rm -rf "$work"
      runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' <<<"$report" | grep -o '[0-9]*$' | tail -1)"
      cpu="$(grep '^cpu ' <<<"$report" | awk '{ print $2 + $3 }' | tail -1)"
      awk -v n="$name" -v r="${runs:-0}" -v c="${cpu:-0}" 'BEGIN { printf "%s,%d,%.2f,%.0f\n", n, r, c, (c > 0 ? r / c : 0) }'
    done
  } >"$out/fuzz.csv"
fi

# [SECTION] Summary
median() { grep "$1" "$2" | grep '_median"' | head -1 | cut -d, -f"$3"; }
session() { awk -F, -v run="$1" -v col="$2" '$1 == run { print $col }' "$out/session.csv"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "?" }'; }
{
echo
echo "Summary ($machine, cores $cores, $(date -u +%Y-%m-%d))"
echo "  machine: $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')), \
$(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), $(grep -o 'CMAKE_BUILD_TYPE:STRING=.*' "$build/CMakeCache.txt" | cut -d= -f2) build, \
Mesa $(dpkg-query -W -f='${Version}' libgl1-mesa-dri 2>/dev/null) llvmpipe, shared with other jobs"
echo "  load average (1, 5, 15 min): $load_start at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end"
title_ms="$(median 'ProcessToFirstTitleFrame' "$out/process_start_bench.csv" 3)"
bare_ms="$(median 'BareProcessToFirstFrame' "$out/process_start_bench.csv" 3)"
printf '  start-up to the first title frame: %s ms, bare SDL + GL window %s ms: %sx (goal <= 2x)\n' \
  "$title_ms" "$bare_ms" "$(ratio "$title_ms" "$bare_ms")"
printf '  start-up to the first sea-demo frame: %s ms (median)\n' \
  "$(median 'ProcessToFirstSeaDemoFrame' "$out/process_start_bench.csv" 3)"
awk -F, '!/^#/ && !/^run,/ { printf "  session %s: %s frames, %s draw calls mean, peak RSS %s MB, CPU %s ms mean / %s ms p95\n", $1, $2, $3, $7, $5, $6 }' \
  "$out/session.csv"
bare_rss="$(session bare 7)"
# Peak RSS of a run over the bare window's, or "missing" for a run without figures.
over_bare() {
  awk -v a="$(session "$1" 7)" -v b="$bare_rss" 'BEGIN { if (a == "" || b == "") print "missing"; else printf "%+.1f MB", a - b }'
}
printf '  peak RSS over the bare window: title %s, play after 1 minute %s, after the whole session %s (goal <= +50, flat after the first minute)\n' \
  "$(over_bare title)" "$(over_bare play_1min)" "$(over_bare play)"
printf '  title: %s draw calls a frame (goal <= 30)\n' "$(session title 3)"
awk -F, '$1 == "all" { printf "  busy frame fill: %.2f ms a frame drawn plain, %.2f ms with the shortcuts (%.2fx)\n", $3, $6, $6 / $3 }
  $1 ~ /net.png/ { printf "  busy frame fill of the net picture: %.2f ms plain (%.0f %%), %.2f ms now (%.0f %%) (goal under 15 %%)\n", $3, 100 * $4, $6, 100 * $7 }' \
  "$out/fill.csv"
if [[ -f "$out/fuzz.csv" ]]; then
  awk -F, '!/^#/ && !/^target,/ { printf "  fuzz %s: %s inputs per CPU second (goal >= 30k)\n", $1, $4 }' "$out/fuzz.csv"
fi
# A counter of a benchmark's median row, by the counter's column name.
counter() {
  awk -F, -v row="$2" -v name="$3" '{ gsub(/"/, "") } /^name,/ { for (i = 1; i <= NF; i++) if ($i == name) c = i; next }
    index($1, row) && index($1, "_median") && c { print $c; exit }' "$1"
}
printf '  play logic alone: %s x real time a minute of play, %s x an hour (medians; goal >= 5,000x the hour)\n' \
  "$(counter "$out/play_logic_bench.csv" BM_PlayMinute game_time_per_cpu_time)" \
  "$(counter "$out/play_logic_bench.csv" BM_PlayHour game_time_per_cpu_time)"
printf '  busy play frame: %s draw calls (goal <= 20), main thread %s us (update %s, batching %s, GL submission %s, finish %s), process %s us\n' \
  "$(counter "$out/play_frame_bench.csv" BM_BusyPlayFrame draw_calls)" \
  "$(counter "$out/play_frame_bench.csv" BM_BusyPlayFrame main_cpu_us)" \
  "$(counter "$out/play_frame_bench.csv" BM_BusyPlayFrame update_us)" \
  "$(counter "$out/play_frame_bench.csv" BM_BusyPlayFrame batch_us)" \
  "$(counter "$out/play_frame_bench.csv" BM_BusyPlayFrame submit_us)" \
  "$(counter "$out/play_frame_bench.csv" BM_BusyPlayFrame finish_us)" \
  "$(counter "$out/play_frame_bench.csv" BM_BusyPlayFrame process_cpu_us)"
grep '_median"' "$out/teardown_bench.csv" | awk -F, '{ gsub(/"/, "", $1); printf "  %s: %s ms\n", $1, $3 }'
# Sprite path: medians per renderer and N, ours against the raw loop and the best peer.
awk -F, '
  { gsub(/"/, "") }
  /^BM_/ { split($1, p, "/"); key = p[1] "/" p[2]; n[key]++; w[key, n[key]] = $3; c[key, n[key]] = $4; ns[p[2]] = 1 }
  function med(key, arr,   k, m, i, j, t, v) {
    m = n[key]; if (!m) return -1
    for (i = 1; i <= m; i++) v[i] = arr[key, i]
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return (m % 2) ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
  }
  END {
    print "  sprites: N, ours/raw wall, ours/raw cpu, ours/best peer wall, ours/best peer cpu"
    for (N in ns) {
      ow = med("BM_OurRenderer/" N, w); oc = med("BM_OurRenderer/" N, c)
      rw = med("BM_RawGL/" N, w); rc = med("BM_RawGL/" N, c)
      bw = 1e30; bc = 1e30
      split("SdlRenderer SfmlSprites SfmlVertexArray", peers, " ")
      for (i in peers) {
        pw = med("BM_" peers[i] "/" N, w); pc = med("BM_" peers[i] "/" N, c)
        if (pw > 0 && pw < bw) bw = pw
        if (pc > 0 && pc < bc) bc = pc
      }
      printf "    %6d  %.2f  %.2f  %.2f  %.2f\n", N, ow / rw, oc / rc, ow / bw, oc / bc
    }
  }' "$out/render_bench.csv" | sort -n -k1
} | tee "$out/summary.txt"
