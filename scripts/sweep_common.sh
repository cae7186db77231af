# Shared by the resource sweeps (scripts/resource_sweep.sh and
# scripts/resource_play_sweep.sh); sourced, not run.

# The headless, sanitizer-checked surroundings every game run of a sweep
# gets; Mesa's driver stays loaded for the whole run (see test.sh).
sweep_environment() {
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  if [[ "${LD_PRELOAD:-}" != *swrast_dri* ]]; then
    for driver in /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
      if [[ -f "$driver" ]]; then export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"; break; fi
    done
  fi
}

# Runs the exported function sweep_one WAY FILE for every file of the array
# `files`, both ways, $jobs at a time; prints the failures and one line per
# way ("removed: A of N ran clean") and exits 0 only when every run was clean.
sweep_report() {
  local results="$scratch/results.txt" way tried clean status=0
  for file in "${files[@]}"; do printf 'removed\0%s\0truncated\0%s\0' "$file" "$file"; done |
    xargs -0 -n 2 -P "$jobs" bash -c 'sweep_one "$@"' _ > "$results"
  grep FAILED "$results" | sort
  for way in removed truncated; do
    tried=$(grep -c "^$way " "$results")
    clean=$(grep -c "^$way ok " "$results")
    echo "$way: $clean of $tried ran clean"
    ((clean == tried)) || status=1
  done
  exit "$status"
}
