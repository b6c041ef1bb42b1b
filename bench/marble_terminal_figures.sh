#!/usr/bin/env bash
# The terminal figures of pelloran, measured on a pseudo-terminal of 80 x 25 by bench/pty_run
# (--mute, sound answered no): the set-up answered (one ball to win, no sound, "Ann", the
# computer plays, the names right), then Ann's rotations, each one played when her prompt is back
# after the computer's turn:
#   marble_board_bytes             the board's first frame: the output from the last set-up
#                                  answer to the game's first wait (the bursts that follow one
#                                  another by less than 0.5 s: a busy machine can split a frame
#                                  this large, and the next one comes a second later at least);
#                                  the first turn's status line included
#   marble_row_rotation_bytes      a row rotation (10 rings): every burst from Ann's key until
#                                  the computer's "It's my turn!" (its ball moves and that status
#                                  line included); min, median and max over the rows played
#   marble_column_rotation_bytes   the same for a column rotation (7 rings)
# Prints one "name value..." line a figure. The game's draws follow the clock, so the board
# differs from run to run; should the game end early (the prompt never comes back), the
# rotations played so far are counted and the script says so on standard error.
# Usage: bench/marble_terminal_figures.sh [BUILD_DIR]
# PTY_SIZE (pty_run's -s, 80x25 by default) and PELLORAN_OPTIONS (such as --pixels=sixel) measure
# other terminals; FRAMES_LOG keeps the frames and marks for a closer look.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../build/release}" && pwd)
program=$build_dir/bin/pelloran
pty_run=${PTY_RUN:-$build_dir/bench/pty_run}
[ -x "$program" ] && [ -x "$pty_run" ] || { echo "$0: build pelloran and pty_run first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Rows from the bottom up and columns, so that few of the computer's balls (started in row A)
# move on Ann's keys; "0" is column 10.
rotations=(G 5 E 8 C 2 F 0 D 7)
{
  echo "text to WIN (1-4)?"
  echo "send 1"
  echo "text sound on"
  echo "send n"
  echo "text enter your name"
  echo "send Ann"
  echo "send \r"
  echo "send \r"
  echo "text May I play too"
  echo "send y"
  echo "text names right"
  echo "log on"
  echo "sleep 0.05"
  echo "mark board"
  echo "send y"
  for key in "${rotations[@]}"; do
    echo "text select:"
    echo "mark prompt"
    echo "sleep 0.05"  # the prompt's burst ends before the key, so no rotation joins it
    echo "mark rotation $key"
    echo "send $key"
    echo "text It's my turn!"
    echo "mark turn"
  done
  echo "end"
} | "$pty_run" -s "${PTY_SIZE:-80x25}" -- "$program" --mute ${PELLORAN_OPTIONS:-} >pty.log || echo "$0: the game stopped before every rotation" >&2

# Frames belong to the phase whose mark comes before their start; the output lines are not in
# time order (a burst is printed when it ends).
[ -n "${FRAMES_LOG:-}" ] && cp pty.log "$FRAMES_LOG"
awk '$1 == "frame" { print $2, "frame", $3 } $1 == "mark" { print $NF, $2, $3 }' pty.log |
  sort -g -k1,1 | awk -v rotations="${#rotations[@]}" '
    $2 == "board" || $2 == "rotation" || $2 == "turn" || $2 == "prompt" { phase = $2; key = $3 }
    $2 == "rotation" { n++ }
    $2 == "turn" { ended[n] = 1 }
    $2 == "frame" && phase == "board" && !boardDone {
      if (boardLast != "" && $1 - boardLast >= 0.5) boardDone = 1
      else { board += $3; boardLast = $1 }
    }
    $2 == "rotation" { kind[n] = key ~ /[A-G]/ ? "row" : "column" }
    $2 == "frame" && phase == "rotation" { bytes[n] += $3 }
    END {
      if (board > 0) print "marble_board_bytes", board
      played = 0
      for (i = 1; i <= n; i++) {
        if (ended[i]) { print kind[i], bytes[i] > "rotations.txt"; played++ }
      }
      if (played < rotations) {
        printf "marble_terminal_figures: %d of %d rotations measured\n", played, rotations \
          > "/dev/stderr"
      }
    }'
for kind in row column; do
  { awk -v k=$kind '$1 == k { print $2 }' rotations.txt 2>/dev/null || true; } | sort -g |
    awk -v k=$kind '{ v[NR] = $1 } END {
      if (NR) print "marble_" k "_rotation_bytes", v[1], v[int((NR + 1) / 2)], v[NR] }'
done
