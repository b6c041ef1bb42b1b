#!/usr/bin/env bash
# The terminal figures of pelloran, measured on a pseudo-terminal of 80 x 25 by bench/pty_run:
#
# The recorded game tests/data/replays/pelloran_game.rec replayed (--mute; the same game, frame
# for frame, on every build; about 77 s), its frames weighed against the simple diff encoder of
# the same screens (bench/frames). Its game frames are those after the board's first frame (the
# frame the simple encoder needs the most bytes for: blanks that stay blank are no change, so
# the board's count of changed cells depends on how a build draws it) up to the winner screen
# (the next frame of 1,000 changed cells or more), each of one kind by what it changed (the
# bottom row, the status row, apart):
#   marble_board_ratio      the board's first frame: its bytes over the encoder's
#   marble_row_ratio        frames of 100 cells or more above the status row, within 6 rows (a
#                           row rotation): each frame's bytes over the encoder's, min median max
#   marble_column_ratio     the same within 17 columns (a column rotation)
#   marble_ball_ratio       frames of fewer than 100 cells above the status row within 17
#                           columns (a ball's step, or a ball started, with its status line)
#   marble_status_ratio     frames that change the status row alone
#   marble_*_frame_bytes    the bytes of those frames (min median max), marble_game_frames how many
#                           game frames of each kind there were ("row column ball status other")
#   marble_rss_mute_kb      peak resident memory at the end of the game (--mute)
# An interactive game (--mute, sound answered no, one ball, "Ann", the computer plays), Ann's
# rows and columns G 5 E 8 C 2 F 0 D 7 each played when her prompt is back:
#   marble_idle_cpu_pct     CPU at the first question over 10 s; marble_idle_wakeups a second
#   marble_frame_cpu_ms     CPU time of all threads from one frame to the next after the board
#                           (a move, its drawing and the frame's conversion; the waits between
#                           cost nothing), min median max
#   marble_board_cpu_ms     from the last set-up answer to the board's first frame (the whole
#                           board drawn and converted)
#   marble_play_cpu_pct     CPU from the board to the last rotation, as a share of one core
#   marble_board_bytes      the board's first frame (bursts less than 0.5 s apart), with the
#                           first turn's status line
#   marble_row_rotation_bytes, marble_column_rotation_bytes  every burst from Ann's key until the
#                           computer's "It's my turn!" (its ball moves and that status line
#                           included), min median max; the board differs from run to run
#   marble_rss_muted_kb     peak resident memory after five of Ann's rotations;
#                           marble_libraries_muted the shared libraries mapped then
# The same set-up with sound on SDL's disk driver (a device that always exists; a desktop's
# sound server maps its own client library on top), Ann's first five rotations:
#   marble_rss_sound_turns_kb  peak resident memory after three of them
#   marble_rss_sound_kb     after five; marble_libraries_sound the shared libraries mapped then
# The same set-up under strace, Ann's first four rotations (strace slows the program, so no
# other figure comes from it), between her first key and the last "It's my turn!":
#   marble_threads_per_frame  threads created (clone with CLONE_THREAD) over the frames
#   marble_writes_per_frame   write() calls to the terminal over the frames
# Start-up, RUNS times (sound on, SDL's disk driver):
#   marble_startup_ms       start to the first output (the terminal set up)
#   marble_first_screen_ms  start to the welcome box: the opening tune fills the music queue
#                           before it is drawn, so this depends on the tune of the run's seed;
#                           marble_first_screen_over_1s: how many of the runs took over 1 s
# Prints one "name value..." line a figure. Usage: bench/marble_terminal_figures.sh [BUILD_DIR]
# [RUNS]
# PTY_SIZE (pty_run's -s, 80x25 by default) and PELLORAN_OPTIONS (such as --pixels=sixel) measure
# the interactive game on other terminals; FRAMES_LOG keeps its frames and marks for a closer look.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../build/release}" && pwd)
runs=${2:-11}
program=$build_dir/bin/pelloran
pty_run=${PTY_RUN:-$build_dir/bench/pty_run}
frame_ideal=${FRAME_IDEAL:-$build_dir/bench/frames/frame_ideal}
recording=$here/../tests/data/replays/pelloran_game.rec
[ -x "$program" ] && [ -x "$pty_run" ] && [ -x "$frame_ideal" ] ||
  { echo "$0: build pelloran, pty_run and frame_ideal first" >&2; exit 1; }
command -v strace >/dev/null || { echo "$0: strace is needed to count threads and writes" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# spread NAME: "NAME min median max" of the numbers on standard input (nothing without any)
spread() {
  sort -g | awk -v n="$1" '{v[NR]=$1} END { if (NR) print n, v[1], v[int((NR+1)/2)], v[NR] }'
}

# --- The recorded game, replayed.
cp "$recording" game.rec
{
  echo "limit 150"
  echo "log on"
  echo "text Do you want to play again"
  echo "stats end"
  echo "wait 30"
} | "$pty_run" -r replay.raw -- "$program" --mute --replay game.rec >replay.log
grep -qx 'exit 0' replay.log ||
  { echo "$0: the replay did not end well: $(grep '^exit' replay.log)" >&2; exit 1; }
awk '$1 == "frame" { print ++n, $4, $4 + $3 }' replay.log | "$frame_ideal" replay.raw >ideal.txt
awk '$1 == "stats" && $2 == "end" { print "marble_rss_mute_kb", $4 }' replay.log
awk '
  { i = $1; bytes[i] = $2; ideal[i] = $3; cells[i] = $4
    bottom[i] = $5; rows[i] = $7 - $6; columns[i] = $9 - $8; n = i }
  END {
    for (i = 1; i <= n; i++) if (!board || ideal[i] > ideal[board]) board = i
    if (!board) { print "marble_terminal_figures: no board frame in the replay" > "/dev/stderr"; exit 1 }
    printf "marble_board_ratio %.3f\n", bytes[board] / ideal[board]
    for (i = board + 1; i <= n && cells[i] < 1000; i++) {
      above = cells[i] - bottom[i]
      if (cells[i] == 0) continue
      kind = "other"
      if (above == 0) kind = "status"
      else if (above < 100 && columns[i] <= 16) kind = "ball"
      else if (rows[i] <= 5) kind = "row"
      else if (columns[i] <= 16) kind = "column"
      count[kind]++
      print kind, bytes[i], bytes[i] / ideal[i] > "kinds.txt"
    }
    printf "marble_game_frames %d %d %d %d %d\n", count["row"], count["column"], count["ball"],
      count["status"], count["other"]
  }' ideal.txt
for kind in row column ball status; do
  awk -v k=$kind '$1 == k { print $3 }' kinds.txt | spread "marble_${kind}_ratio"
  awk -v k=$kind '$1 == k { print $2 }' kinds.txt | spread "marble_${kind}_frame_bytes"
done

# --- Interactive games: the set-up answered, then Ann's rotations, each when her prompt is back.
# set_up SOUND: the answers up to the board (rows from the bottom up and columns, so that few of
# the computer's balls, started in row A, move on Ann's keys; "0" is column 10).
set_up() {
  echo "text to WIN (1-4)?"
  echo "sleep 1"
  echo "stats idle_start"
  echo "sleep ${idle_s:-0}"
  echo "stats idle_end"
  echo "send 1"
  echo "text sound on"
  echo "send $1"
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
  echo "stats board"
  echo "send y"
}
# play KEY...: Ann's rotations, memory and libraries read after each ("stats turns_N").
play() {
  local key turns=0
  for key in "$@"; do
    echo "text select:"
    echo "mark prompt"
    echo "sleep 0.05"  # the prompt's burst ends before the key, so no rotation joins it
    echo "mark rotation $key"
    echo "send $key"
    echo "text It's my turn!"
    echo "mark turn"
    echo "stats turns_$((++turns))"
  done
  echo "sleep 0.5"  # the last frame ends before the program is stopped
  echo "stats end"
  echo "end"
}
rotations=(G 5 E 8 C 2 F 0 D 7)
{ idle_s=10 set_up n; play "${rotations[@]}"; } | "$pty_run" -s "${PTY_SIZE:-80x25}" -- "$program" --mute ${PELLORAN_OPTIONS:-} >pty.log ||
  echo "$0: the game stopped before every rotation" >&2
awk '
  $1 == "stats" { cpu[$2] = $5; sw[$2] = $6 }
  END {
    printf "marble_idle_cpu_pct %.3f\n", (cpu["idle_end"] - cpu["idle_start"]) / 1e9 / 10 * 100
    printf "marble_idle_wakeups %.1f\n", (sw["idle_end"] - sw["idle_start"]) / 10
  }' pty.log
# CPU a frame: from the board mark on, each frame against the one before it (the board's first
# frame is the bursts less than 0.5 s apart after the mark).
awk '$1 == "frame" { print $2, "frame", $5 } $1 == "mark" { print $NF, $2 }
     $1 == "stats" && $2 == "board" { board = $5 } END { print 0, "board_cpu", board }' pty.log |
  sort -g -k1,1 | awk '
    $2 == "board_cpu" { start = $3; next }
    $2 == "board" { seen = 1; next }
    !seen || $2 != "frame" { next }
    !boardDone && (last == "" || $1 - last < 0.5) { boardEnd = $3; last = $1; next }
    !boardDone { boardDone = 1; printf "marble_board_cpu_ms %.3f\n", (boardEnd - start) / 1e6
                 previous = boardEnd; from = last }
    { print ($3 - previous) / 1e6 > "frame_cpu.txt"; previous = $3; to = $1 }
    END {
      if (from && to > from)
        printf "marble_play_cpu_pct %.3f\n", (previous - boardEnd) / 1e9 / (to - from) * 100
    }'
spread marble_frame_cpu_ms <frame_cpu.txt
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
  { awk -v k=$kind '$1 == k { print $2 }' rotations.txt 2>/dev/null || true; } |
    spread "marble_${kind}_rotation_bytes"
done

# memory NAME LOG: the peak memory and the libraries after five rotations of the game in LOG.
memory() {
  awk -v name="$1" -v script="$0" '
    $1 == "stats" && $2 == "turns_5" {
      print "marble_rss_" name "_kb", $4; print "marble_libraries_" name, $7; found = 1 }
    END { if (!found) print script ": the " name " game stopped before five rotations" > "/dev/stderr" }' "$2"
}
memory muted pty.log

# With sound, on a device that always exists.
{ set_up y; play G 5 E 8 C; } |
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$pty_run" -- "$program" >sound.log ||
  echo "$0: the game with sound stopped before its rotations" >&2
awk '$1 == "stats" && $2 == "turns_3" { print "marble_rss_sound_turns_kb", $4 }' sound.log
memory sound sound.log

# Threads created and write() calls a frame, under strace, between Ann's first key and the last
# "It's my turn!".
{ set_up n; play G 5 E 8; } |
  "$pty_run" -- strace -f -tt -e trace=clone,clone3,write -o "$work/calls.strace" \
    "$program" --mute >strace.log || echo "$0: the game under strace stopped early" >&2
awk '
  FNR == NR {
    if ($1 == "mark" && $2 == "rotation" && first == "") first = $NF
    if ($1 == "mark" && $2 == "turn") last = $NF
    if ($1 == "frame") frame[++n] = $2
    next
  }
  { split($2, t, ":"); s = t[1] * 3600 + t[2] * 60 + t[3] }
  s < first || s > last { next }
  $3 ~ /^clone3?\(/ && /CLONE_THREAD/ { threads++ }
  $3 ~ /^write\(1,/ { writes++ }
  END {
    for (i = 1; i <= n; i++) if (frame[i] >= first && frame[i] <= last) frames++
    if (!frames) { print "marble_threads_per_frame nan"; print "marble_writes_per_frame nan"; exit }
    printf "marble_threads_per_frame %.2f\n", threads / frames
    printf "marble_writes_per_frame %.2f\n", writes / frames
  }' strace.log "$work/calls.strace"

# Start-up and the first screen.
for ((i = 0; i < runs; i++)); do
  printf 'limit 10\nfirst\nfirst WELCOME\nend\n' |
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$pty_run" -- "$program" |
    awk '/first_screen_ms/ { printf "%s ", $2 } END { print "" }'
done >startup.txt
awk '{ print $1 }' startup.txt | spread marble_startup_ms
awk '{ print $2 }' startup.txt | spread marble_first_screen_ms
awk '$2 > 1000 { n++ } END { print "marble_first_screen_over_1s", n + 0 }' startup.txt
