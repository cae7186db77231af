#!/usr/bin/env bash
# Long fuzz runs, one core per target, all targets side by side:
#   scripts/fuzz.sh                     every target, 10 million inputs each
#   scripts/fuzz.sh --runs 100000 pack_reader layout_loader
#   scripts/fuzz.sh --time 60           every target for 60 seconds
#   scripts/fuzz.sh --jobs 4 ...        at most 4 targets at a time (default: cores)
#   scripts/fuzz.sh --workers 6 layout_loader
#                                       six processes share the target's inputs
#                                       (and its working corpus), for slow targets
#   scripts/fuzz.sh --no-build ...      use build/fuzz as it is (while other runs
#                                       of the script are still starting targets)
# Builds the optimised sanitizer preset "fuzz" (build/fuzz), starts each
# target on its seed corpus fuzz/corpus/NAME/ plus a working corpus
# out/fuzz/NAME/corpus/ (new inputs go there; the seeds stay as they are),
# and ends with one line per target: inputs run, wall and CPU seconds, inputs
# per CPU second (what the target does on a core of its own) and the outcome.
# A crash, sanitizer report, leak or hang (an input that takes more than 5
# seconds) leaves its input in out/fuzz/NAME/ and the logs in
# out/fuzz/NAME/log-K (one per worker); the script then exits 1.
# To fold good new inputs into the seeds:
#   build/fuzz/bin/NAME_fuzz -merge=1 fuzz/corpus/NAME out/fuzz/NAME/corpus
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

runs=10000000
seconds=0
jobs=$(nproc)
workers=1
build=1
targets=()
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --time) seconds="$2"; runs=-1; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --workers) workers="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if ((${#targets[@]} == 0)); then
  for dir in "$ROOT"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

if ((build)); then
  "$ROOT/scripts/setup.sh" fuzz >/dev/null || { echo "fuzz.sh: the fuzz build failed" >&2; exit 1; }
fi

# Targets whose inputs leave long-lived caches behind (textures, GL state,
# the engine's singletons) make libFuzzer scan the whole heap for leaks after
# almost every input; for them the scan costs more than it finds, and leaks
# are still looked for once at the end of the run and in every corpus replay.
no_leak_scan=" layout_loader layout_draw action_reader "

# Targets that read JSON or XML take inputs of up to a megabyte, so a file
# nested hundreds of thousands deep (which once overran the call stack) is
# within reach; the others keep libFuzzer's own limit (4 KB, or the largest
# seed).
large_inputs=" save_record data_tables table_reload layout_loader action_reader sdk_data session_file user_default armature_skeleton sprite_sheet particle_config "
max_len=1048576
# layout_draw passes over inputs larger than 2 KB (a long layout is the
# loader's to read), so it is not handed any.
small_inputs=" layout_draw "
small_max_len=2048

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Options of the caller's own come after ours and win, e.g. full stacks for a
# leak found inside a library that the sanitizer's fast unwinder cannot walk:
#   ASAN_OPTIONS=fast_unwind_on_malloc=0:malloc_context_size=40 scripts/fuzz.sh ...
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's driver stays loaded for the whole run (see test.sh).
for driver in /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
  if [[ -f "$driver" ]]; then export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"; break; fi
done

# One worker of a target: its log and CPU time go to $out/log-K and $out/cpu-K.
run_worker() {
  local name="$1" out="$2" k="$3" share="$4"
  local args=(-timeout=5 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/")
  [[ "$no_leak_scan" == *" $name "* ]] && args+=(-detect_leaks=0)
  [[ "$large_inputs" == *" $name "* ]] && args+=(-max_len="$max_len")
  [[ "$small_inputs" == *" $name "* ]] && args+=(-max_len="$small_max_len")
  if ((runs >= 0)); then args+=(-runs="$share"); else args+=(-max_total_time="$seconds"); fi
  # CPU time as well as wall time: on a busy machine a target gets less than
  # a core, and inputs per CPU second is what it does on one core of its own.
  local TIMEFORMAT='%U %S'
  { time "$ROOT/build/fuzz/bin/${name}_fuzz" "${args[@]}" "$out/corpus" "$ROOT/fuzz/corpus/$name" \
      >"$out/log-$k" 2>&1; } 2>"$out/cpu-$k"
}

# A target: its workers share the working corpus and split the inputs.
run_one() {
  local name="$1" out="$ROOT/out/fuzz/$1"
  mkdir -p "$out/corpus"
  rm -f "$out"/log-* "$out"/cpu-*
  local start=$SECONDS k pids=() failed=0
  for ((k = 1; k <= workers; ++k)); do
    run_worker "$name" "$out" "$k" $(( (runs + workers - 1) / workers )) &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  local took=$((SECONDS - start))
  local executed cpu rate outcome=ok
  # A leak found at the end of a run prints the stats a second time: the
  # first count of each log is the one.
  executed=$(for log in "$out"/log-*; do grep -a -m1 '^stat::number_of_executed_units:' "$log"; done |
    sed 's/^stat::number_of_executed_units: *//' | awk '{ n += $1 } END { print n + 0 }')
  cpu=$(cat "$out"/cpu-* | awk '{ c += $1 + $2 } END { printf "%.0f", c }')
  rate=$(awk -v n="$executed" -v c="$cpu" 'BEGIN { if (c > 0) printf "%.0f", n / c; else print "?" }')
  if ((failed)); then
    outcome="FAILED ($(cat "$out"/log-* | grep -m1 -oE 'ERROR: [A-Za-z]+: [a-z-]+|ALARM: working on the last Unit for [0-9]+ seconds|ERROR: libFuzzer: [a-z-]+' || echo "a worker failed"))"
  fi
  printf '%-18s %12s inputs %6ss wall %6ss cpu %8s per cpu second  %s\n' "$name" "$executed" "$took" \
    "$cpu" "$rate" "$outcome"
  [[ "$outcome" == ok ]]
}
export -f run_one run_worker
export ROOT runs seconds no_leak_scan large_inputs max_len small_inputs small_max_len workers

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} || exit 1
