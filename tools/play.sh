#!/usr/bin/env bash
# Builds a game in the checkout and starts it in the folder this is called from, where the game
# keeps its score file: tools/play.sh [gorvane|pelloran] [options...]
# PLAY_BUILD_DIR names a build folder that is already configured, to build the game there
# instead of in the release one (the script's own test reuses the test build).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
bash "$repo/tools/setup.sh"
game=${1:-gorvane}
[ $# -gt 0 ] && shift
build_dir=${PLAY_BUILD_DIR:-$repo/build/release}
mkdir -p "$build_dir"
log=$build_dir/play-build.log
echo "Building $game..."
if ! (
  cd "$repo"
  if [ -z "${PLAY_BUILD_DIR:-}" ]; then cmake --preset release; fi
  cmake --build "$build_dir" -j"$(nproc)" --target "$game"
) >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "The build failed; the whole log is in $log" >&2
  exit 1
fi
exec "$build_dir/bin/$game" "$@"
