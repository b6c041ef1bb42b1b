#!/usr/bin/env bash
# Builds everything and runs every test: the debug build (warnings as errors), then the whole
# suite again under the address and undefined-behaviour sanitizers, then the headless-only build
# (no terminal, no window) with its tests; then the formatting and clang-tidy checks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test
export CI_WERROR=ON
jobs=$(nproc)
for preset in debug sanitizers headless; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done
echo "== lint =="
bash tools/lint.sh
