#!/usr/bin/env bash
# Ending a window: closing it ends the program as its own end would (status 0, nothing said, a
# score file as it was); Ctrl+C ends at once, as in the terminal.
source "$(dirname "$0")/xvfb_lib.sh"
start_display

headless "$demo" first_screen
start_window "$demo"
wait_for_picture first_screen
"$probe" close "$window_id"
ended_with 0
[ -s "$run_dir/stderr" ] && fail "a closed window said something on standard error"

# Closed as soon as it shows, again and again: the close races SDL's own wake-up events, which a
# busy X server may take after the window is gone; that must not end the program with an error.
for ((i = 1; i <= 10; i++)); do
  start_window "$demo"
  "$probe" close "$window_id"
  ended_with 0
  [ -s "$run_dir/stderr" ] && fail "closed at once (run $i), the demo said: $(cat "$run_dir/stderr")"
done

start_window "$demo"
press ctrl+c
ended_with 130

# gorvane closed in the middle of its title (the key N waiting in its type-ahead): status 0, its
# score file as it was, nothing else left.
printf '12-24-2026, 10:11:12, 4321 \r\n' >"$run_dir/GORVANE.TOP"
cp "$run_dir/GORVANE.TOP" "$work_dir/top_before"
start_window "$gorvane"
press n
"$probe" close "$window_id"
ended_with 0
cmp -s "$run_dir/GORVANE.TOP" "$work_dir/top_before" || fail "closing gorvane changed GORVANE.TOP"
[ "$(ls -A "$run_dir" | grep -v '^stderr$')" = GORVANE.TOP ] ||
  fail "closing gorvane left files behind: $(ls -A "$run_dir")"
echo "xvfb window close test passed"
