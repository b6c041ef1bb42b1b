#!/usr/bin/env bash
# Counts the bytes a program writes to its terminal per game tick during play in a tmux pane
# (tmux pipe-pane sees every byte the program sends). Target: at most 500 on average over a
# round with ten opponents.
#
# gorvane: answers the opening questions (no sound, no rules, ready), waits out the round's
# set-up, then records up to 30 s of play or to the end of the round. Its ticks are paced at
# 0.4 s, which the 1/18.2 s clock makes 8 clock ticks (0.4396 s); the tick count is the
# playing time over that. The terminal demo counts its own ticks (its animation, key A).
# Usage: bench/bytes_per_tick.sh [BUILD_DIR] [PROGRAM]   (default: build/release, gorvane)
# With BYTES_RECORD=FILE the recorded bytes are kept there for a closer look.
source "$(dirname "$0")/tmux_bench_lib.sh"
build_dir=${1:-$(dirname "$0")/../build/release}
program=${2:-$(default_program "$build_dir")}
record="$bench_dir/bytes"
: >"$record"

round_over() {
  pane_shows "RUN OUT OF ENERGY" || pane_shows "FAILED YOUR MISSION" || pane_shows "CONGRATULATIONS"
}

start_program "$program"
if [ "$(basename "$program")" = gorvane ]; then
  wait_for_text "sound connected (Y/n)?"
  btmux send-keys -t bench n
  wait_for_text "to read the rules"
  btmux send-keys -t bench n
  wait_for_text "Are you ready" 60
  btmux send-keys -t bench y
  wait_for_text "ENERGY" 60
  sleep 3.5  # the set-up's closing pause
  btmux pipe-pane -t bench -o "cat >>'$record'"
  started=$(date +%s.%N)
  for ((i = 0; i < 300; i++)); do
    round_over && break
    sleep 0.1
  done
  btmux pipe-pane -t bench
  ended=$(date +%s.%N)
  ticks=$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%d", (b - a) * 18.2 / 8 }')
else
  wait_for_text "Press a key"
  btmux pipe-pane -t bench -o "cat >>'$record'"
  btmux send-keys -t bench a
  wait_for_text "TICKS 25" 60
  btmux pipe-pane -t bench
  ticks=25
fi
bytes=$(wc -c <"$record")
[ -n "${BYTES_RECORD:-}" ] && cp "$record" "$BYTES_RECORD"
awk -v bytes="$bytes" -v ticks="$ticks" -v name="$(basename "$program")" \
  'BEGIN { printf "%s: %d bytes over %d ticks: %.0f bytes per tick\n", name, bytes, ticks, bytes / ticks }'
