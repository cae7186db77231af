#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window.
# Without a display (no DISPLAY or WAYLAND_DISPLAY) and without options it
# plays a short scripted demo headless (the title, into the sea, some shots;
# scripts/demo_input.txt) and writes screenshots into out/demo/. Options pass
# through to the program (./run.sh --help lists them); without a display they
# run headless.
#
# ./run.sh --web [--host ADDRESS] [--port N] builds the browser version
# (build/web/site) and serves it on 127.0.0.1 (the address is printed; open
# it in a browser). --host binds another address, so that a phone on the
# same network can open it (for example --host 0.0.0.0).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [[ "${1:-}" == "--web" ]]; then
  shift
  serve_args=()
  while (($#)); do
    case "$1" in
      --host | --port) [[ $# -ge 2 ]] || { echo "run.sh: $1 needs a value" >&2; exit 2; }
        serve_args+=("$1" "$2"); shift 2 ;;
      *) echo "run.sh --web: unknown option $1 (--host ADDRESS, --port N)" >&2; exit 2 ;;
    esac
  done
  "$ROOT/scripts/setup.sh" dev >&2
  exec node "$ROOT/scripts/web_serve.mjs" "$ROOT/build/web/site" "${serve_args[@]}"
fi
args=("$@")
headless=0
[[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && headless=1
help=0
case " ${args[*]:-} " in *" --help "* | *" -h "*) help=1 ;; esac
demo_dir="$ROOT/out/demo"
# The wrapper's own notes go to standard error, so that what the program
# prints (--dump's JSON, say) is all that reaches standard output.
asked_headless=0
case " ${args[*]:-} " in *" --headless "*) asked_headless=1 ;; esac
if ((headless)) && ((${#args[@]} == 0)); then
  echo "No display found: playing a short scripted demo headless; screenshots go to $demo_dir/" >&2
elif ((headless && !help && !asked_headless)); then
  echo "No display found: running headless." >&2
fi
"$ROOT/scripts/setup.sh" dev >&2
game="$ROOT/build/dev/bin/fishgame"
if ((headless)) && ((${#args[@]} == 0)); then
  rm -rf "$demo_dir"
  mkdir -p "$demo_dir"
  shots=()
  for frame in 60 150 240 360 540 720 900; do shots+=(--screenshot-frame "$frame"); done
  # The demo plays a fresh player of its own: the real record is left alone.
  status=0
  XDG_DATA_HOME="$demo_dir/data" "$game" --headless --frames 900 \
    --input-script "$ROOT/scripts/demo_input.txt" --screenshot "$demo_dir/shot.png" "${shots[@]}" || status=$?
  echo "Demo done: $(ls "$demo_dir"/shot-*.png 2>/dev/null | wc -l) screenshots in $demo_dir/ (shot-FRAME.png)." >&2
  exit "$status"
fi
if ((headless && !help && !asked_headless)); then
  args=(--headless "${args[@]}")
fi
exec "$game" "${args[@]}"
