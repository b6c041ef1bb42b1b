#!/bin/bash
# A by-eye reading of the rings' openings in pelloran's symbols, as a player sees them: pelloran
# in xterm (DejaVu Sans Mono 10, TERM=xterm-256color, --pixels=off) under a private Xvfb,
# driven to a board by keys, and the terminal window captured; beside it the headless picture
# of the same moment (the replay of the game's recording) and its answer sheet. Read the
# capture first and write the reading down; only then open the answer.
#   bench/openings_by_eye.sh BUILD_DIR OUT_DIR NAME COLUMNSxROWS KEY...
# KEY... are Ann's moves after the set-up (one ball to win, Ann against the computer), each
# typed when the game takes keys again. Writes OUT_DIR/NAME.terminal.png (read this),
# OUT_DIR/NAME.board.png and OUT_DIR/NAME.answer.txt (ring_openings: rows A, D and G).
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
name=$3
size=$4
shift 4
moves=("$@")
here=$(dirname "$(realpath "$0")")
mkdir -p "$out"
# xvfb_lib.sh and terminal_pixels_lib.sh take the tests' arguments; their pictures go to a
# scratch folder of their own.
scratch=$(mktemp -d)
set -- "$build/bin/pelloran" "$build/bin/gorvane" "$build/tests/window/window_probe" \
  "$scratch/pictures" "$build/bin/pelloran" "$build/tests/window/picture_probe"
source "$here/../tests/window/xvfb_lib.sh"
source "$here/../tests/window/terminal_pixels_lib.sh"
trap 'cleanup; rm -rf "$scratch"' EXIT

start_display 1920 1080
start_terminal xterm -fa 'DejaVu Sans Mono' -fs 10 -geometry "$size" -tn xterm-256color \
  -e -- --pixels=off
type_keys "${SetUpKeys[@]}" "${moves[@]}" x
# The terminal shows the board when two captures a moment apart agree.
still() {
  "$probe" capture "$window_id" "$scratch/first.png" && sleep 0.5 &&
    "$probe" capture "$window_id" "$scratch/second.png" && cmp -s "$scratch/first.png" "$scratch/second.png"
}
until_true 60 still || fail "the terminal's picture never stood still"
cp "$scratch/second.png" "$out/$name.terminal.png"
cp "$rec" "$scratch/so_far.rec"
"$pelloran" --headless --replay "$scratch/so_far.rec" --png "$out/$name.board.png" 2>/dev/null
"$build/bench/ring_openings" "$out/$name.board.png" >"$out/$name.answer.txt"
end_game
echo "$name: read $out/$name.terminal.png"
