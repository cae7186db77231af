#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site/, a folder that
# can be copied to any static web host: our page (host/web/page/), the game
# compiled to WebAssembly by emscripten (deepseahunter.js + .wasm, built in
# build/web) and the same enciphered pack the desktop game opens.
#   scripts/web_build.sh                 builds the desktop preset's pack too
#   scripts/web_build.sh --pack FILE     uses a pack that is already built
# Incremental: only what changed is compiled again.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pack=""
while (($#)); do
  case "$1" in
    --pack) pack="$2"; shift 2 ;;
    *) echo "web_build: unknown option $1" >&2; exit 2 ;;
  esac
done
# emscripten's tools run on node and need Debian's acorn module.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [[ -z "$pack" ]]; then
  # The pack is made by the desktop build's content tools.
  [[ -f "$ROOT/build/dev/build.ninja" ]] || cmake --preset dev -S "$ROOT" >/dev/null
  cmake --build --preset dev --target game_pack >/dev/null
  pack="$ROOT/build/dev/pack/zuka_res"
fi
[[ -f "$pack" ]] || { echo "web_build: no pack at $pack" >&2; exit 1; }

build="$ROOT/build/web"
if [[ ! -f "$build/build.ninja" ]]; then
  emcmake cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build"

site="$build/site"
mkdir -p "$site"
# Copies keep their times, so an unchanged site stays unchanged.
cp -p "$ROOT"/host/web/page/* "$build/bin/deepseahunter.js" "$build/bin/deepseahunter.wasm" "$site/"
cp -p "$pack" "$site/zuka_res"
echo "web_build: $site"
