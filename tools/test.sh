#!/usr/bin/env bash
# Builds everything and runs every test: the web build first (its pages are what the debug
# build's web tests serve and drive in headless Chromium), then the debug build (warnings as
# errors), then the whole suite again under the address and undefined-behaviour sanitizers, then
# the headless-only build (no terminal, no window) with its tests; then the formatting and
# clang-tidy checks. The web tests run in the debug build only: the other two builds change
# nothing in the pages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test
bash tools/setup.sh web
export CI_WERROR=ON
jobs=$(nproc)
echo "== web =="
bash tools/build-web.sh
for preset in debug sanitizers headless; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done
echo "== lint =="
bash tools/lint.sh
