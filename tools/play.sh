#!/usr/bin/env bash
# Builds the play build in the checkout and starts a game in the folder this is called from, where
# the game keeps its score file: tools/play.sh [gorvane|pelloran] [options...]
# The play build leaves the tests and benchmarks out, so it needs only the games' packages. All
# of it is built (the icons and manual pages take seconds), so that a `cmake --install` of it
# afterwards finds everything it puts in place.
# PLAY_BUILD_DIR names a build folder that is already configured, to build the game there
# instead (the script's own test reuses the test build). The script's own messages go to
# standard error; standard output is the game's.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
bash "$repo/tools/setup.sh" play
game=${1:-gorvane}
[ $# -gt 0 ] && shift
build_dir=${PLAY_BUILD_DIR:-$repo/build/play}
mkdir -p "$build_dir"
log=$build_dir/play-build.log

# The build's progress from its step lines (make writes "[ 42%] ...", ninja "[12/80] ..."): one
# line rewritten in place on a terminal, a line every tenth elsewhere.
show_progress() {
  local line percent shown=-1
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      percent=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
    else
      continue
    fi
    if [ -t 2 ]; then
      [ "$percent" -eq "$shown" ] || printf '\rBuilding %s... %3d%%' "$game" "$percent" >&2
    elif [ $((percent / 10)) -ne $((shown / 10)) ] || [ "$shown" -lt 0 ]; then
      printf 'Building %s... %3d%%\n' "$game" "$percent" >&2
    fi
    shown=$percent
  done
  if [ -t 2 ] && [ "$shown" -ge 0 ]; then printf '\n' >&2; fi
}

echo "Building $game in $build_dir (the build log: $log)" >&2
if ! (
  cd "$repo"
  if [ -z "${PLAY_BUILD_DIR:-}" ]; then cmake --preset play; fi
  cmake --build "$build_dir" -j"$(nproc)"
) 2>&1 | tee "$log" | show_progress; then
  tail -n 40 "$log" >&2
  echo "The build failed; the whole log is in $log" >&2
  exit 1
fi
echo "Built: $build_dir/bin/$game (run it from any folder: it keeps its score file there)" >&2
exec "$build_dir/bin/$game" "$@"
