#!/usr/bin/env bash
# Measures the CPU a program uses while it waits at a prompt in a tmux pane: user plus system
# time from /proc over 10 s, as a percentage of one core (target: below 1%).
# Usage: bench/idle_cpu.sh [BUILD_DIR] [PROGRAM]   (default: build/release, gorvane)
source "$(dirname "$0")/tmux_bench_lib.sh"
build_dir=${1:-$(dirname "$0")/../build/release}
program=${2:-$(default_program "$build_dir")}
seconds=10

start_program "$program"
case "$(basename "$program")" in
  gorvane) wait_for_text "sound connected (Y/n)?" ;;   # the first question of the game
  *) wait_for_text "Press a key" ;;
esac
sleep 1  # let start-up work settle
before=$(cpu_ticks "$program_pid")
sleep "$seconds"
after=$(cpu_ticks "$program_pid")
hertz=$(getconf CLK_TCK)
awk -v used=$((after - before)) -v hz="$hertz" -v s="$seconds" -v name="$(basename "$program")" \
  'BEGIN { printf "%s idle at a prompt: %.2f%% of one core over %d s\n", name, 100 * used / hz / s, s }'
