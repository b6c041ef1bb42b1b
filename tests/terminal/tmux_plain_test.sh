#!/usr/bin/env bash
# Plainer terminals: a locale that is not UTF-8 gets frames of + - | and blocks of #; a
# terminal without colour makes the 40-column colour screen fail, so the demo takes its
# 80-column path; a terminal that cannot place the cursor, or is unknown, is refused plainly.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1

start_pane 80 25 "env LANG=C LC_ALL=C \"$demo\""
wait_for "$(spaced 'Press a key')"
shown=$(screen)
grep -qx "+-*+" <<<"$(sed -n 1p <<<"$shown" | sed 's/ *$//')" || fail "ASCII top frame wrong"
grep -q "^|.*|$" <<<"$(sed -n 10p <<<"$shown")" || fail "ASCII frame sides wrong"
grep -qF "+---------------------+" <<<"$shown" || fail "ASCII box wrong"
grep -qF "#############  #" <<<"$shown" || fail "ASCII blocks wrong"
grep -q "[^ -~]" <<<"$shown" && fail "non-ASCII characters in a C locale"
tmux_ send-keys -t test g
wait_for "GRAPHICS PAGE - press a key"
screen | grep -q "[^ -~]" && fail "non-ASCII characters on the graphics page in a C locale"
tmux_ kill-session -t test

start_pane 80 25 "env TERM=vt100 \"$demo\""
wait_for "Press a key (Q quits, G, A)"
[ "$(screen | sed -n 1p | sed 's/ *$//')" = "╔$(printf '═%.0s' {1..38})╗" ] ||
  fail "the no-colour screen is not the 80-column one"
tmux_ kill-session -t test

for term in dumb no-such-terminal; do
  rm -f "$work_dir/status"
  start_pane 80 25 "sh -c 'TERM=$term \"$demo\" 2>\"$work_dir/stderr\"; echo \$? >\"$work_dir/status\"'"
  wait_for_file "$work_dir/status"
  [ "$(cat "$work_dir/status")" = 1 ] || fail "TERM=$term did not end with status 1"
  grep -qF "TERM=$term" "$work_dir/stderr" || fail "no message naming TERM=$term"
  tmux_ kill-session -t test
done
echo "tmux plain test passed"
