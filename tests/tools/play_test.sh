#!/usr/bin/env bash
# The two commands of the README. tools/play.sh called from a folder outside the checkout: the
# game runs there, so its score file lands there, nothing is written into the checkout outside
# the build folders, and a fresh machine would get only the games' packages. The play build
# configures without the test packages. The test command (through .ci/run) installs them.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
: "${PLAY_BUILD_DIR:?names the configured build folder the game is built in}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
test_only='gtest|gmock|benchmark|tmux'

# Every file of the checkout written after this mark, leaving out the build folders.
touch "$work/mark"
written_in_checkout() {
  find "$repo" \( -path "$repo/build" -o -path "$repo/.git" \) -prune -o -type f \
    -newer "$work/mark" -print
}

# A fresh machine as root: the package database knows nothing, apt-get records what it is asked
# for. The stubs come first on the path of the scripts under test only.
mkdir "$work/stubs"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/apt-get.log" >"$work/stubs/apt-get"
printf '#!/bin/sh\nexit 1\n' >"$work/stubs/dpkg-query"
printf '#!/bin/sh\necho 0\n' >"$work/stubs/id"
chmod +x "$work/stubs"/*
fresh_machine() { PATH="$work/stubs:$PATH" "$@"; }
# The packages of the apt-get install calls, one a line.
installed() { grep '^install ' "$work/apt-get.log" | tr ' ' '\n' | grep -v -e '^-' -e '^install$'; }

# An icon the game itself does not need, missing from the build: play.sh builds the whole of it,
# so that the install of the README afterwards finds everything it puts in place.
rm -f "$PLAY_BUILD_DIR/release/gorvane-48.png"

mkdir "$work/caller"
# A round played to its end (score 250) and no second one: a new top score is stored.
(cd "$work/caller" && echo "n y a a a a y wait:300 n" | fresh_machine bash "$repo/tools/play.sh" \
  gorvane --headless --keys - >"$work/out" 2>"$work/err") ||
  fail "the headless game through play.sh failed: $(cat "$work/err")"
[ "$(cat "$work/caller/GORVANE.TOP")" = $'01-01-2000, 12:02:09, 250 \r' ] ||
  fail "no score file where play.sh was called from"
grep -qF "$PLAY_BUILD_DIR/bin/gorvane" "$work/err" || fail "play.sh did not say where gorvane is"
[ ! -s "$work/out" ] || fail "play.sh wrote to the game's standard output: $(cat "$work/out")"
cmake --install "$PLAY_BUILD_DIR" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install after play.sh failed: $(tail -n 5 "$work/install.log")"
[ -s "$work/prefix/share/icons/hicolor/48x48/apps/gorvane.png" ] ||
  fail "the install after play.sh put no 48 x 48 icon in place"
play_packages=$(installed)
grep -qx cmake <<<"$play_packages" || fail "play.sh installs no build tools: $play_packages"
! grep -E "$test_only" <<<"$play_packages" || fail "play.sh installs test packages"

# The play build configures with GoogleTest and Google Benchmark out of reach, and looks for
# none of the test tools.
(cd "$repo" && cmake --preset play -B "$work/play-build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1) ||
  fail "the play build does not configure: $(tail -n 20 "$work/configure.log")"
! grep -E '^(GTest_DIR|benchmark_DIR|TMUX|FIND_PACKAGE_MESSAGE_DETAILS_(GTest|benchmark)):' \
  "$work/play-build/CMakeCache.txt" || fail "the play build looks for test packages"

# The test command installs the test packages too, then builds and tests its three presets (the
# build tools stubbed: this checks the commands, not the builds).
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$work/build.log" >"$work/stubs/$tool"
done
chmod +x "$work/stubs"/*
rm "$work/apt-get.log"
fresh_machine bash "$repo/.ci/run" >"$work/ci.out" 2>&1 ||
  fail "the test command failed: $(cat "$work/ci.out")"
test_packages=$(installed)
for package in libgtest-dev libbenchmark-dev tmux $play_packages; do
  grep -qx "$package" <<<"$test_packages" || fail "the test command does not install $package"
done
for preset in debug sanitizers headless; do
  grep -qx "ctest --preset $preset.*" "$work/build.log" ||
    fail "the test command skips the $preset tests"
done

written=$(written_in_checkout)
[ -z "$written" ] || fail "play.sh wrote into the checkout: $written"
echo "play script test passed"
