#!/usr/bin/env bash
# Headless speed of gorvane as a whole process: the run of bench/headless_game_bench (start-up,
# sound on, the rules, one round without keys, ended by a 90 s time limit) started RUNS times
# as a program; prints "headless_process_speed MIN MEDIAN MAX" in virtual seconds per real one
# (the start of the process and its libraries included).
# Usage: bench/headless_speed.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../build/release}" && pwd)
runs=${2:-21}
program=$build_dir/bin/gorvane
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "y y a a a a y" >"$work/keys"
for ((i = 0; i <= runs; i++)); do
  start=$EPOCHREALTIME  # no process of its own, unlike date
  status=0
  "$program" --headless --keys "$work/keys" --dir "$work" --max-seconds 90 2>/dev/null || status=$?
  end=$EPOCHREALTIME
  [ "$status" -eq 3 ] || { echo "$0: the run ended with status $status, not on its limit" >&2; exit 1; }
  [ "$i" -eq 0 ] && continue  # the first run warms the caches
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f\n", 90 / (b - a) }'
done | sort -g | awk '{v[NR]=$1} END {print "headless_process_speed", v[1], v[int((NR+1)/2)], v[NR]}'
