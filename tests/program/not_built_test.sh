#!/usr/bin/env bash
# A front-end left out of the build (WITH_TERMINAL or WITH_WINDOW off): asked for by its option,
# or chosen by default when it is the only one left, the program says it is not built and stops
# with status 1, before it touches the terminal or opens anything.
# Usage: not_built_test.sh PROGRAM FRONT_END [default]
set -uo pipefail
program=$1
front_end=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/not_built.XXXXXX")
trap 'rm -rf "$work"' EXIT

expect_not_built() {  # what ... command
  local what=$1
  shift
  "$@" </dev/null >"$work/out" 2>"$work/err"
  local status=$?
  if [ "$status" -ne 1 ]; then
    echo "FAIL $what: status $status, not 1" >&2
    cat "$work/err" >&2
    exit 1
  fi
  if ! grep -qx "$(basename "$program"): the $front_end front-end is not built into this copy of the program; --headless runs without one" "$work/err"; then
    echo "FAIL $what: no clear message:" >&2
    cat "$work/err" >&2
    exit 1
  fi
  echo "ok   $what: $(cat "$work/err")"
}

expect_not_built "--$front_end" "$program" "--$front_end"
if [ "${3:-}" = default ]; then
  expect_not_built "no option, no display" env -u DISPLAY -u WAYLAND_DISPLAY "$program"
fi
# The headless front-end is always there: an empty key script is used up at the first key wait.
: >"$work/keys"
"$program" --headless --keys "$work/keys" --dir "$work" </dev/null >/dev/null 2>"$work/err"
status=$?
if [ "$status" -ne 3 ]; then
  echo "FAIL the headless run ended with status $status, not 3: $(cat "$work/err")" >&2
  exit 1
fi
echo "ok   the headless run"
