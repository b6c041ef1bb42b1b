#!/usr/bin/env bash
# Soak: gorvane headless with random keys (fixed seed) for a million clock ticks under the
# address and undefined-behaviour sanitizers, game after game in one process; prints the heap in
# use and the resident size at 10k, 100k and 1M ticks and fails unless the heap stays flat.
# (CTest runs the same program for 200k ticks as soak_short.)
#
#   bench/soak.sh [TICKS [SEED]]
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-1000000}
seed=${2:-1}
cmake --preset sanitizers >/dev/null
cmake --build --preset sanitizers -j"$(nproc)" --target soak >/dev/null
# A small quarantine of freed blocks, so that the resident size says something too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
time build/sanitizers/bench/soak/soak --ticks "$ticks" --seed "$seed"
