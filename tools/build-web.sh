#!/usr/bin/env bash
# Builds both games as web pages into build/web/site/ with Debian's emscripten
# (tools/setup.sh web installs it): index.html, gorvane.html, pelloran.html and their .js/.wasm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! command -v emcmake >/dev/null; then
  echo "build-web: emscripten is missing: run  bash tools/setup.sh web  (as root)" >&2
  exit 1
fi
# Debian's emscripten finds its acorn module through NODE_PATH when node is not Debian's own.
export NODE_PATH=/usr/share/nodejs
# Emscripten writes into its cache as it builds; where Debian's cannot be written, a copy of it
# in the build folder serves instead.
system_cache=/usr/share/emscripten/cache
if [ -z "${EM_CACHE:-}" ] && [ ! -w "$system_cache" ]; then
  export EM_CACHE=$root/build/web-emcache
  if [ ! -d "$EM_CACHE/sysroot" ]; then
    mkdir -p "$EM_CACHE"
    cp -a "$system_cache/." "$EM_CACHE/"
  fi
fi
cmake --preset web
cmake --build --preset web
echo "build-web: the site is in build/web/site/ (tools/serve-web.sh serves it)"
