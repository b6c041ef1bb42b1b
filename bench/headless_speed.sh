#!/usr/bin/env bash
# Headless speed of gorvane as a whole process: the runs of bench/headless_game_bench (start-up,
# sound on, the rules, one round without keys) started RUNS times each as a program, timed by
# the shell's own clock, in virtual seconds per real one (the start of the process and its
# libraries included):
#   headless_round_process_speed  the whole round, to its end and the question whether to
#                                 compete again, where the keys are used up; its virtual length
#                                 is read once from a recording of the same run (its last tick)
#   headless_process_speed        the same run ended by a 90 s time limit (the earlier figure)
# Prints "NAME MIN MEDIAN MAX" lines. Usage: bench/headless_speed.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../build/release}" && pwd)
runs=${2:-21}
program=$build_dir/bin/gorvane
[ -x "$program" ] || { echo "$0: build $program first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "y y a a a a y" >"$work/keys"

# The whole round's virtual length: the headless run is the same every time (its start time and
# keys are fixed), so a recording of it ends on its last tick.
"$program" --headless --keys "$work/keys" --dir "$work" --record "$work/round.rec" \
  2>/dev/null || true
round_s=$(awk '$2 == "end" { printf "%.3f\n", $1 / 18.2065 }' "$work/round.rec")
[ -n "$round_s" ] || { echo "$0: the recording of the round has no end line" >&2; exit 1; }
rm -f "$work/GORVANE.TOP"

# time_runs NAME VIRTUAL_S [ARGS...]: RUNS timed runs after one that warms the caches.
time_runs() {
  local name=$1 virtual_s=$2 i start end status
  shift 2
  for ((i = 0; i <= runs; i++)); do
    start=$EPOCHREALTIME  # no process of its own, unlike date
    status=0
    "$program" --headless --keys "$work/keys" --dir "$work" "$@" 2>/dev/null || status=$?
    end=$EPOCHREALTIME
    [ "$status" -eq 3 ] || { echo "$0: a $name run ended with status $status, not 3" >&2; exit 1; }
    [ "$i" -eq 0 ] && continue
    awk -v a="$start" -v b="$end" -v v="$virtual_s" 'BEGIN { printf "%.0f\n", v / (b - a) }'
  done | sort -g | awk -v n="$name" '{v[NR]=$1} END {print n, v[1], v[int((NR+1)/2)], v[NR]}'
}
time_runs headless_round_process_speed "$round_s"
time_runs headless_process_speed 90 --max-seconds 90
