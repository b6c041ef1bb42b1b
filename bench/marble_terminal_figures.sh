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
#   marble_*_ideal_ratio           those bytes over what the simple diff encoder needs for the
#                                  same changed cells (bench/frames/frame_ideal, frame by
#                                  frame): the board, rows and columns (min, median, max), a
#                                  ball's step (the small frames of the board's rows, at most
#                                  40 cells) and a frame of the status row alone
#   marble_frame_cpu_us            CPU time of the program over the logged frames, per frame
#   marble_play_hwm_kb             peak RSS at the end of the rotations (--mute)
#   marble_threads_after_board     threads created after the board's first frame (a run of
#                                  its own under strace -f, the board and two rotations)
# Prints one "name value..." line a figure. The game's draws follow the clock, so the board
# differs from run to run; should the game end early (the prompt never comes back), the
# rotations played so far are counted and the script says so on standard error.
# Usage: bench/marble_terminal_figures.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../build/release}" && pwd)
program=$build_dir/bin/pelloran
pty_run=${PTY_RUN:-$build_dir/bench/pty_run}
frame_ideal=${FRAME_IDEAL:-$build_dir/bench/frames/frame_ideal}
[ -x "$program" ] && [ -x "$pty_run" ] || { echo "$0: build pelloran and pty_run first" >&2; exit 1; }
[ -x "$frame_ideal" ] || { echo "$0: build bench/frames/frame_ideal first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Rows from the bottom up and columns, so that few of the computer's balls (started in row A)
# move on Ann's keys; "0" is column 10.
rotations=(G 5 E 8 C 2 F 0 D 7)
# script ROTATION...: the pty_run script that plays those rotations.
script() {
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
  echo "stats start"
  echo "mark board"
  echo "send y"
  for key in "$@"; do
    echo "text select:"
    echo "mark prompt"
    echo "sleep 0.05"  # the prompt's burst ends before the key, so no rotation joins it
    echo "mark rotation $key"
    echo "send $key"
    echo "text It's my turn!"
    echo "mark turn"
  done
  echo "stats end"
  echo "end"
}
script "${rotations[@]}" | "$pty_run" -r stream.bin -- "$program" --mute >pty.log ||
  echo "$0: the game stopped before every rotation" >&2

# Frames belong to the phase whose mark comes before their start; the output lines are not in
# time order (a burst is printed when it ends).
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

# Every logged frame beside the simple encoder's bytes for it, labelled with its phase and the
# rotation it belongs to.
awk '$1 == "frame" { print $2, "frame", $3, $4 } $1 == "mark" { print $NF, $2, $3 }' pty.log |
  sort -g -k1,1 | awk '
    $2 == "board" || $2 == "rotation" || $2 == "turn" || $2 == "prompt" { phase = $2; key = $3 }
    $2 == "rotation" { n++; kind = key ~ /[A-G]/ ? "row" : "column" }
    $2 == "frame" && phase == "board" && !boardDone {
      if (boardLast != "" && $1 - boardLast >= 0.5) boardDone = 1
      else { boardLast = $1; print "board", $4, $4 + $3; next }
    }
    $2 == "frame" && phase == "rotation" { print kind "_" n, $4, $4 + $3; next }
    $2 == "frame" { print "other", $4, $4 + $3 }' | sort -g -k2,2 >spans.txt
"$frame_ideal" stream.bin <spans.txt >ideal.txt ||
  { echo "$0: frame_ideal could not follow the output" >&2; exit 1; }
awk '
  function ratio(b, i) { return i > 0 ? sprintf("%.2f", b / i) : "nan" }
  { bytes[$1] += $2; ideal[$1] += $3 }
  # A ball step: a small change of the board rows; a status frame: the last row alone.
  $4 > 0 && $4 <= 40 && $6 < 25 { ballBytes += $2; ballIdeal += $3 }
  $4 > 0 && $5 == 25 && $6 == 25 { statusBytes += $2; statusIdeal += $3 }
  END {
    if ("board" in bytes) print "marble_board_ideal_ratio", ratio(bytes["board"], ideal["board"])
    for (label in bytes) {
      split(label, part, "_")
      if (part[1] == "row" || part[1] == "column") print part[1], ratio(bytes[label], ideal[label]) > "ratios.txt"
    }
    if (ballIdeal > 0) print "marble_ball_step_ideal_ratio", ratio(ballBytes, ballIdeal)
    if (statusIdeal > 0) print "marble_status_frame_ideal_ratio", ratio(statusBytes, statusIdeal)
  }' ideal.txt
for kind in row column; do
  { awk -v k=$kind '$1 == k { print $2 }' ratios.txt 2>/dev/null || true; } | sort -g |
    awk -v k=$kind '{ v[NR] = $1 } END {
      if (NR) print "marble_" k "_rotation_ideal_ratio", v[1], v[int((NR + 1) / 2)], v[NR] }'
done
# CPU and peak memory over the logged frames.
frames=$(wc -l <spans.txt)
awk -v frames="$frames" '$1 == "stats" { cpu[$2] = $5; hwm[$2] = $4 }
  END {
    if (("start" in cpu) && ("end" in cpu) && frames > 0)
      printf "marble_frame_cpu_us %.0f\n", (cpu["end"] - cpu["start"]) / frames / 1000
    if ("end" in hwm) print "marble_play_hwm_kb", hwm["end"]
  }' pty.log

# Threads started after the board's first frame: clone calls later than its mark.
if command -v strace >/dev/null; then
  script G 5 | strace -f -tt -e trace=clone,clone3,fork,vfork -o trace.txt \
    "$pty_run" -- "$program" --mute >threads.log 2>/dev/null || true
  board_at=$(awk '$1 == "mark" && $2 == "board" { print $3 }' threads.log)
  if [ -n "$board_at" ]; then
    awk -v t="$board_at" '/clone|fork/ && !/resumed/ {
        split($2, hms, ":"); s = hms[1] * 3600 + hms[2] * 60 + hms[3]
        if (s > t) n++
      } END { print "marble_threads_after_board", n + 0 }' trace.txt
  fi
else
  echo "$0: no strace here: the threads are not counted" >&2
fi
