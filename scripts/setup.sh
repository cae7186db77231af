#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: installs missing Debian packages,
# then configures and builds one CMake preset. Fast when nothing changed.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install_missing_packages() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$ROOT/scripts/packages.txt"
  if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    local sudo=""
    [[ "$(id -u)" -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The browser tests' driver (playwright-core, pinned by its lock file),
# installed from the npm registry; it drives Debian's chromium.
install_node_modules() {
  local dir="$ROOT/tests/web"
  if [[ ! -f "$dir/node_modules/.package-lock.json" || "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]]; then
    echo "setup: npm ci in tests/web"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

configure_and_build() {
  local preset="$1"
  local dir="$ROOT/build/$preset"
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake --preset "$preset" -S "$ROOT" >/dev/null
  fi
  cmake --build --preset "$preset"
}

install_missing_packages
[[ "${1:-dev}" == dev ]] && install_node_modules
configure_and_build "${1:-dev}"
