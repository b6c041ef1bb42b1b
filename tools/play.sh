#!/usr/bin/env bash
# Builds the release programs and starts one: tools/play.sh [gorvane|pelloran] [options...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
game=${1:-gorvane}
[ $# -gt 0 ] && shift
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target "$game" >/dev/null
exec "build/release/arena/$game" "$@"
