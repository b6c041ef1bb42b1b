#!/usr/bin/env bash
# Ending the demo by SIGTERM and by Ctrl+C (SIGINT from the terminal) leaves the terminal
# settings as they were and the normal screen back.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1
write_wrapper "$demo"

for way in TERM INT; do
  rm -f "$work_dir"/{pid,status,stty_before,stty_after}
  start_pane 80 25 "sh $work_dir/run.sh"
  wait_for "$(spaced 'Press a key')"
  wait_for_file "$work_dir/pid"
  if [ "$way" = TERM ]; then
    kill -TERM "$(cat "$work_dir/pid")"
  else
    tmux_ send-keys -t test C-c
  fi
  wait_for_file "$work_dir/stty_after"
  cmp -s "$work_dir/stty_before" "$work_dir/stty_after" || fail "SIG$way changed the settings"
  status=$(cat "$work_dir/status")
  [ "$status" -ne 0 ] || fail "SIG$way gave exit status 0"
  screen | grep -qF "$(spaced 'Press a key')" && fail "SIG$way left the game screen up"
  tmux_ kill-session -t test
done
echo "tmux signals test passed"
