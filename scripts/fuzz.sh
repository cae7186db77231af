#!/usr/bin/env bash
# Long fuzz runs, one core per target, all targets side by side:
#   scripts/fuzz.sh                     every target, 10 million inputs each
#   scripts/fuzz.sh --runs 100000 pack_reader layout_loader
#   scripts/fuzz.sh --time 60           every target for 60 seconds
#   scripts/fuzz.sh --jobs 4 ...        at most 4 targets at a time (default: cores)
# Builds the optimised sanitizer preset "fuzz" (build/fuzz), starts each
# target on its seed corpus fuzz/corpus/NAME/ plus a working corpus
# out/fuzz/NAME/corpus/ (new inputs go there; the seeds stay as they are),
# and ends with one line per target: inputs run, wall and CPU seconds, inputs
# per CPU second (what the target does on a core of its own) and the outcome. A crash, sanitizer report, leak or hang (an input that
# takes more than 5 seconds) leaves its input in out/fuzz/NAME/ and the log in
# out/fuzz/NAME/log; the script then exits 1.
# To fold good new inputs into the seeds:
#   build/fuzz/bin/NAME_fuzz -merge=1 fuzz/corpus/NAME out/fuzz/NAME/corpus
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

runs=10000000
seconds=0
jobs=$(nproc)
targets=()
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --time) seconds="$2"; runs=-1; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if ((${#targets[@]} == 0)); then
  for dir in "$ROOT"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

"$ROOT/scripts/setup.sh" fuzz >/dev/null || { echo "fuzz.sh: the fuzz build failed" >&2; exit 1; }

# Targets whose inputs leave long-lived caches behind (textures, GL state,
# the engine's singletons) make libFuzzer scan the whole heap for leaks after
# almost every input; for them the scan costs more than it finds, and leaks
# are still looked for once at the end of the run and in every corpus replay.
no_leak_scan=" layout_loader action_reader "

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's driver stays loaded for the whole run (see test.sh).
for driver in /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
  if [[ -f "$driver" ]]; then export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"; break; fi
done

run_one() {
  local name="$1" out="$ROOT/out/fuzz/$1"
  mkdir -p "$out/corpus"
  local args=(-timeout=5 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/")
  [[ "$no_leak_scan" == *" $name "* ]] && args+=(-detect_leaks=0)
  if ((runs >= 0)); then args+=(-runs="$runs"); else args+=(-max_total_time="$seconds"); fi
  local start=$SECONDS
  # CPU time as well as wall time: on a busy machine a target gets less than
  # a core, and inputs per CPU second is what it does on one core of its own.
  local TIMEFORMAT='%U %S'
  { time "$ROOT/build/fuzz/bin/${name}_fuzz" "${args[@]}" "$out/corpus" "$ROOT/fuzz/corpus/$name" \
      >"$out/log" 2>&1; } 2>"$out/cpu"
  local status=$? took=$((SECONDS - start))
  local executed rate cpu outcome=ok
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log" | tail -1)
  cpu=$(awk 'END { printf "%.0f", $1 + $2 }' "$out/cpu" 2>/dev/null)
  rate=$(awk -v n="${executed:-0}" -v c="${cpu:-0}" 'BEGIN { if (c > 0) printf "%.0f", n / c; else print "?" }')
  if ((status != 0)); then
    outcome="FAILED ($(grep -m1 -oE 'ERROR: [A-Za-z]+: [a-z-]+|ALARM: working on the last Unit for [0-9]+ seconds|ERROR: libFuzzer: [a-z-]+' "$out/log" || echo "exit $status"))"
  fi
  printf '%-18s %12s inputs %6ss wall %6ss cpu %8s per cpu second  %s\n' "$name" "${executed:-?}" "$took" \
    "${cpu:-?}" "$rate" "$outcome"
  [[ "$outcome" == ok ]]
}
export -f run_one
export ROOT runs seconds no_leak_scan

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} || exit 1
