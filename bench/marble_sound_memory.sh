#!/usr/bin/env bash
# What sound costs pelloran in memory: the same game on an 80 x 25 pseudo-terminal (bench/pty_run)
# muted (--mute, "n" to the sound question) and with sound on SDL's disk driver (a device that
# always exists; a desktop's sound server maps its own client library on top), the peak RSS and
# the libraries mapped, each after the board's first frame and five of Ann's rotations.
# Prints "marble_rss_muted_kb HWM_KB", "marble_libraries_muted COUNT" and the same for sound.
# Usage: bench/marble_sound_memory.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../build/release}" && pwd)
program=$build_dir/bin/pelloran
pty_run=${PTY_RUN:-$build_dir/bench/pty_run}
[ -x "$program" ] && [ -x "$pty_run" ] || { echo "$0: build pelloran and pty_run first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The game's script, answering the sound question with $1; the libraries are counted from the
# program's maps at the last rotation (the pty driver's own pid is its child's parent).
play() {
  echo "text to WIN (1-4)?"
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
  echo "send y"
  for key in G 5 E 8 C; do
    echo "text select:"
    echo "send $key"
    echo "text It's my turn!"
  done
  echo "stats play"
  echo "end"
}

libraries_of() {
  local pid
  pid=$(pgrep -n -x pelloran -P "$1" || true)
  [ -n "$pid" ] || return 0
  # The program may end between the look for it and the read of its maps.
  { awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" 2>/dev/null || true; } | sort -u | wc -l
}

measure() {
  local name=$1 answer=$2
  shift 2
  play "$answer" | "$@" "$pty_run" -- "$program" $([ "$name" = muted ] && echo --mute) >"$name.log" &
  local runner=$!
  local libraries=0 count
  while kill -0 "$runner" 2>/dev/null; do
    count=$(libraries_of "$runner")
    [ -n "$count" ] && [ "$count" -gt "$libraries" ] && libraries=$count
    sleep 0.2
  done
  wait "$runner" || true
  awk -v name="$name" -v libraries="$libraries" \
    '$1 == "stats" && $2 == "play" {
       print "marble_rss_" name "_kb", $4; print "marble_libraries_" name, libraries; found = 1 }
     END { if (!found) { print "'"$0"': the " name " game stopped early" > "/dev/stderr"; exit 1 } }' \
    "$name.log"
}

measure muted n env
measure sound y env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
