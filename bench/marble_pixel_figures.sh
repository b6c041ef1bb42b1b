#!/usr/bin/env bash
# The bytes of pelloran's board in a terminal, pictures beside symbols:
#   pixel_bytes KIND PHASE min median max count   (bench/marble_pixel_bytes: sixel and kitty at
#                                                  1x and 2x on cells of 10 x 20 pixels, the
#                                                  game played headless from a fixed start)
#   symbols_COLUMNSxROWS_marble_...               (bench/marble_terminal_figures.sh on a
#                                                  pseudo-terminal of that size, real clock)
# Usage: bench/marble_pixel_figures.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../build/release}" && pwd)
bytes=$build_dir/bench/marble_pixel_bytes
[ -x "$bytes" ] || { echo "$0: build marble_pixel_bytes first" >&2; exit 1; }
"$bytes"
for size in 80x25 120x38; do
  PTY_SIZE=$size bash "$here/marble_terminal_figures.sh" "$build_dir" | sed "s/^/symbols_${size}_/"
done
