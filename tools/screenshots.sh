#!/usr/bin/env bash
# Remakes the README's screenshots from the games' headless screen pictures:
#   tools/screenshots.sh [BUILD_DIR]   (default build/debug)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$repo/build/debug}/bin
scores=$(mktemp -d)
trap 'rm -rf "$scores"' EXIT
# Each run ends where its keys or its time run out (status 3).
shot() {
  local status=0
  "$bin/$1" --headless --dir "$scores" --png "$repo/docs/$1.png" "${@:2}" 2>/dev/null || status=$?
  [ "$status" = 3 ] || { echo "$1 ended with $status" >&2; exit 1; }
}
mkdir -p "$repo/docs"
# The arena 21 virtual seconds into the first round.
shot gorvane --keys <(echo 'n n y wait:60') --max-seconds 21
# The board after twelve turns of Ann's against the computer.
shot pelloran --keys <(echo '1 n "Ann" Enter Enter y y G G G G G G G G G G G G')
echo "docs/gorvane.png and docs/pelloran.png remade"
