#!/usr/bin/env bash
# The demo ends by itself, with a message and a non-zero status, when its standard input is
# /dev/null and when its terminal hangs up (with SIGHUP delivered, and with SIGHUP ignored so
# that only the closed input tells).
source "$(dirname "$0")/tmux_lib.sh"
demo=$1

start_pane 80 25 "sh -c '\"$demo\" </dev/null 2>\"$work_dir/stderr\"; echo \$? >\"$work_dir/status\"'"
wait_for_file "$work_dir/status"
[ "$(cat "$work_dir/status")" -ne 0 ] || fail "stdin at /dev/null gave exit status 0"
grep -q "terminal" "$work_dir/stderr" || fail "no message for stdin at /dev/null"
tmux_ kill-session -t test

for hup in default ignored; do
  rm -f "$work_dir"/{pid,status,stderr}
  trap_line="trap 'true' HUP"
  [ "$hup" = ignored ] && trap_line="trap '' HUP"
  cat >"$work_dir/hup.sh" <<WRAPPER
$trap_line
sh -c 'echo \$\$ >"$work_dir/pid"; exec "$demo" 2>"$work_dir/stderr"'
echo \$? >"$work_dir/status"
WRAPPER
  start_pane 80 25 "sh $work_dir/hup.sh"
  wait_for "$(spaced 'Press a key')"
  wait_for_file "$work_dir/pid"
  pid=$(cat "$work_dir/pid")
  tmux_ kill-session -t test
  wait_for_file "$work_dir/status"
  [ "$(cat "$work_dir/status")" -ne 0 ] || fail "hang-up ($hup SIGHUP) gave exit status 0"
  grep -q "hung up" "$work_dir/stderr" || fail "no hang-up message ($hup SIGHUP)"
  ! kill -0 "$pid" 2>/dev/null || fail "the demo still runs after the hang-up ($hup SIGHUP)"
done
echo "tmux input closed test passed"
