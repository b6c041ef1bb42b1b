#!/usr/bin/env bash
# Runs the libFuzzer harnesses of tests/fuzz (the fuzz preset: clang with the address and
# undefined-behaviour sanitizers), all at once, each for RUNS executions (default ten million)
# spread over its share of the cores. A harness's corpus grows in build/fuzz/corpus/NAME, seeded
# from tests/data/fuzz/NAME; what makes it fail lands in build/fuzz/findings/NAME. At the end it
# prints each harness's executions, edge coverage and findings.
#
#   tools/fuzz.sh [RUNS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
shift || true
if ! command -v clang++ >/dev/null; then
  echo "tools/fuzz.sh needs clang with libFuzzer: apt-get install clang" >&2
  exit 1
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" >/dev/null
mapfile -t harnesses < <(if [ $# -gt 0 ]; then printf '%s\n' "$@"; else
  ls tests/fuzz/*_fuzz.cpp | sed -E 's|.*/(.*)_fuzz\.cpp|\1|'; fi)
workers=$(($(nproc) / ${#harnesses[@]}))
[ "$workers" -ge 1 ] || workers=1
root=$PWD/build/fuzz
for harness in "${harnesses[@]}"; do
  mkdir -p "$root/corpus/$harness" "$root/findings/$harness" "$root/logs/$harness"
  cp -n tests/data/fuzz/"$harness"/* "$root/corpus/$harness/"
  rm -f "$root/logs/$harness"/fuzz-*.log
  (cd "$root/logs/$harness" &&
    "$root/tests/fuzz/${harness}_fuzz" -jobs="$workers" -workers="$workers" \
      -runs=$(((runs + workers - 1) / workers)) -print_final_stats=1 \
      -artifact_prefix="$root/findings/$harness/" "$root/corpus/$harness" >driver.log 2>&1) &
done
wait
status=0
printf '%-16s %14s %8s %8s %9s\n' harness executions edges corpus findings
for harness in "${harnesses[@]}"; do
  logs=("$root/logs/$harness"/fuzz-*.log)
  executed=$(sed -n 's/^stat::number_of_executed_units: //p' "${logs[@]}" |
    awk '{ total += $1 } END { print total }')
  edges=$(grep -ho 'cov: [0-9]*' "${logs[@]}" | awk '{print $2}' | sort -n | tail -1)
  findings=$(find "$root/findings/$harness" -type f | wc -l)
  printf '%-16s %14s %8s %8s %9s\n' "$harness" "${executed:-0}" "${edges:-0}" \
    "$(ls "$root/corpus/$harness" | wc -l)" "$findings"
  [ "$findings" -eq 0 ] || status=1
done
exit $status
