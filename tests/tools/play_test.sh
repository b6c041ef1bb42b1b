#!/usr/bin/env bash
# tools/play.sh called from a folder outside the checkout: the game runs there, so its score
# file lands there, and nothing is written into the checkout outside the build folders.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
: "${PLAY_BUILD_DIR:?names the configured build folder the game is built in}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Every file of the checkout written after this mark, leaving out the build folders.
touch "$work/mark"
written_in_checkout() {
  find "$repo" \( -path "$repo/build" -o -path "$repo/.git" \) -prune -o -type f \
    -newer "$work/mark" -print
}

mkdir "$work/caller"
# A round played to its end (score 250) and no second one: a new top score is stored.
(cd "$work/caller" && echo "n y a a a a y wait:300 n" |
  bash "$repo/tools/play.sh" gorvane --headless --keys - >"$work/out" 2>"$work/err") ||
  fail "the headless game through play.sh failed: $(cat "$work/err")"
[ "$(cat "$work/caller/GORVANE.TOP")" = $'01-01-2000, 12:02:09, 250 \r' ] ||
  fail "no score file where play.sh was called from"
written=$(written_in_checkout)
[ -z "$written" ] || fail "play.sh wrote into the checkout: $written"
echo "play script test passed"
