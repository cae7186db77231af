#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
#   ./test.sh             the dev build
#   ./test.sh --sanitize  an address+undefined sanitizer build (clang), which
#                         also replays the fuzz targets' seed corpora
# Ends with a line "N passed, N failed".
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
usage() {
  sed -n '2,6p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
}
preset=dev
if (($# > 1)); then
  echo "test.sh: one option at most" >&2
  usage >&2
  exit 2
fi
case "${1:-}" in
  "") ;;
  --sanitize) preset=sanitize ;;
  -h | --help) usage; exit 0 ;;
  *)
    echo "test.sh: unknown option '$1'" >&2
    usage >&2
    exit 2
    ;;
esac
# The same sanitizer options hold for the content generators the build runs
# and for the tests, leak checks included. scripts/lsan.supp names the system
# libraries whose own process-lifetime allocations are left out of the report.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$ROOT/scripts/setup.sh" "$preset" || { echo "0 passed, 1 failed"; exit 1; }
# Mesa unloads its GL driver when the last display closes, and what the driver
# still holds in its globals would then be reported as leaked from an unknown
# place. In the sanitizer run the driver stays loaded for each whole test.
test_env=()
if [[ "$preset" == sanitize ]]; then
  for driver in /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
    if [[ -f "$driver" ]]; then
      # SDL opens libEGL and libGLESv2 itself and closes them with its
      # window: kept loaded too, what they allocated is not reported as
      # leaked from an unknown place either.
      preload="$driver"
      libs="$(dirname "$(dirname "$driver")")"
      for lib in "$libs/libEGL.so.1" "$libs/libGLESv2.so.2"; do
        if [[ -f "$lib" ]]; then preload="$preload:$lib"; fi
      done
      test_env=(env "LD_PRELOAD=$preload${LD_PRELOAD:+:$LD_PRELOAD}")
      break
    fi
  done
fi
# One test process per core, at most eight: the scripted runs are busy the
# whole time, and more of them than cores only stretches each one's wall time
# towards its limit (on two cores eight jobs made a 100 s replay test take
# over 300 s) without finishing the run any sooner.
jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 8)) && jobs=8
((jobs < 1)) && jobs=1
log="$ROOT/build/$preset/ctest.log"
"${test_env[@]}" ctest --preset "$preset" --parallel "$jobs" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
summary=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
if [[ -n "$summary" ]]; then
  failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
  total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$summary")
  echo "$((total - failed)) passed, $failed failed"
else
  echo "0 passed, 1 failed"
  status=1
fi
exit "$status"
