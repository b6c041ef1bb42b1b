#!/usr/bin/env bash
# Measures the CPU a program's window uses while it waits at a prompt under Xvfb: the CPU time
# of all its threads over 10 s, as a percentage of one core (target: below 0.1%), with the X
# server's share beside it. gorvane waits at its sound question once its title has played; the
# terminal demo waits at once, its blinking text redrawn at every turn of the blink.
# Usage: bench/window_idle_cpu.sh [BUILD_DIR] [PROGRAM]   (default: build/release, gorvane)
set -euo pipefail
build_dir=${1:-$(dirname "$0")/../build/release}
program=$(realpath "${2:-$build_dir/bin/gorvane}")
seconds=10
work=$(mktemp -d)
xvfb_pid=
program_pid=

cleanup() {
  local pid
  for pid in "$program_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
die() {
  echo "$0: $*" >&2
  exit 1
}

# CPU nanoseconds of all the process's threads (schedstat: finer than the clock ticks of stat,
# which cannot tell 0.05% from 0.1% over a few seconds).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }

[ -x "$program" ] || die "build $program first"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || die "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY
(cd "$work" && exec "$program" --window </dev/null 2>"$work/stderr") &
program_pid=$!
for ((i = 0; i < 200; i++)); do
  xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && break
  sleep 0.05
done
xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 || die "no window appeared"
case "$(basename "$program")" in
  gorvane) sleep 12 ;;  # the title plays for about seven seconds before the sound question
  *) sleep 1 ;;
esac
kill -0 "$program_pid" 2>/dev/null || die "the program ended: $(cat "$work/stderr")"
before=$(cpu_ns "$program_pid")
x_before=$(cpu_ns "$xvfb_pid")
sleep "$seconds"
after=$(cpu_ns "$program_pid")
x_after=$(cpu_ns "$xvfb_pid")
awk -v used=$((after - before)) -v x=$((x_after - x_before)) -v s="$seconds" \
  -v name="$(basename "$program")" \
  'BEGIN { printf "%s window idle at a prompt: %.3f%% of one core over %d s (X server: %.3f%%)\n",
           name, 100 * used / 1e9 / s, s, 100 * x / 1e9 / s
           printf "window_idle_cpu_pct %.3f\n", 100 * used / 1e9 / s }'
