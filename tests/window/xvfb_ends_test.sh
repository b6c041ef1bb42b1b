#!/usr/bin/env bash
# gorvane's window ended from outside: TERM, HUP, INT and QUIT end it as in the terminal (a line
# saying so, the window closed, the process ended by the signal), the window killed by the X
# server or the X server itself gone end it with one line of the program's own (no message of
# the X library's), and every time the score file stays whole with nothing beside it.
source "$(dirname "$0")/xvfb_lib.sh"
ulimit -c 0
start_display

printf '12-24-2026, 10:11:12, 4321 \r\n' >"$run_dir/GORVANE.TOP"
cp "$run_dir/GORVANE.TOP" "$work_dir/top_before"
# left_as_it_was WAY: the score file unchanged and nothing else beside it.
left_as_it_was() {
  cmp -s "$run_dir/GORVANE.TOP" "$work_dir/top_before" || fail "$1 changed GORVANE.TOP"
  [ "$(ls -A "$run_dir" | grep -v '^stderr$')" = GORVANE.TOP ] ||
    fail "$1 left files behind: $(ls -A "$run_dir")"
}

# Each signal, its status and the line said.
ends=("TERM:143:gorvane: ended by SIGTERM" "HUP:129:gorvane: ended by SIGHUP" "INT:130:"
  "QUIT:131:gorvane: ended by SIGQUIT")
for entry in "${ends[@]}"; do
  IFS=: read -r signal status said <<<"$entry"
  start_window "$gorvane"
  pid=$program_pid
  press n
  kill -"$signal" "$program_pid"
  ended_with "$status"
  [ "$(cat "$run_dir/stderr")" = "$said" ] ||
    fail "SIG$signal: standard error says \"$(cat "$run_dir/stderr")\", not \"$said\""
  [ -z "$(xdotool search --pid "$pid" 2>/dev/null)" ] || fail "SIG$signal left the window open"
  left_as_it_was "SIG$signal"
done

# line_of_the_program WAY: one line on standard error, the program's, about the display.
line_of_the_program() {
  [ "$(wc -l <"$run_dir/stderr")" = 1 ] || fail "$1: $(cat "$run_dir/stderr")"
  grep -q "^gorvane: the connection to the display $DISPLAY broke" "$run_dir/stderr" ||
    fail "$1: standard error says $(cat "$run_dir/stderr")"
}
start_window "$gorvane"
press n
xdotool windowkill "$window_id"
ended_with 1
line_of_the_program "the window killed"
left_as_it_was "the window killed"

start_window "$gorvane"
press n
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
ended_with 1
line_of_the_program "the X server gone"
left_as_it_was "the X server gone"

# Ended and its X server gone at the same moment (a session ending): whichever the window sees
# first, the run ends by it, the signal or the broken display, and never aborts while the window
# is being closed on a display that is gone. Sent as soon as the window shows (the title plays).
for round in 1 2 3; do
  rm -f "$work_dir/display"  # the number of the display gone
  start_display
  start_window "$gorvane"
  kill -TERM "$program_pid"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  until_true 60 program_gone || fail "gorvane did not end within 60 s (TERM with the X server)"
  status=0
  wait "$program_pid" || status=$?
  program_pid=
  case "$status:$(cat "$run_dir/stderr")" in
    "143:gorvane: ended by SIGTERM" | "1:gorvane: the connection to the display "*" broke "*) ;;
    *) fail "TERM with the X server gone, round $round: status $status, said $(cat "$run_dir/stderr")" ;;
  esac
  left_as_it_was "TERM with the X server gone"
done
echo "xvfb ends test passed"
