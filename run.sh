#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Without a display
# (no DISPLAY or WAYLAND_DISPLAY) the game runs headless on SDL's offscreen driver.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$ROOT/scripts/setup.sh" dev >&2
args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  [[ " ${args[*]:-} " == *" --headless "* ]] || args=(--headless "${args[@]}")
fi
exec "$ROOT/build/dev/bin/fishgame" "${args[@]}"
