#!/usr/bin/env bash
# Builds the release programs and starts one: tools/play.sh [gorvane|pelloran] [options...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
game=${1:-gorvane}
[ $# -gt 0 ] && shift
log=build/release-build.log
mkdir -p build
echo "Building $game..."
if ! { cmake --preset release && cmake --build --preset release -j"$(nproc)" --target "$game"; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "The build failed; the whole log is in $log" >&2
  exit 1
fi
exec "build/release/bin/$game" "$@"
