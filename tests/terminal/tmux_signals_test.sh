#!/usr/bin/env bash
# Every way the demo can be ended from outside or by a fatal error leaves the terminal settings
# as they were and the normal screen back: SIGTERM, Ctrl+C, SIGQUIT, SIGHUP while the terminal
# stays, SIGSEGV and SIGABRT (crashes), and a fatal stop with its message.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1
write_wrapper "$demo"

for way in TERM INT QUIT HUP SEGV ABRT fatal; do
  rm -f "$work_dir"/{pid,status,stty_before,stty_after,stderr}
  start_pane 80 25 "sh $work_dir/run.sh"
  wait_for "$(spaced 'Press a key')"
  wait_for_file "$work_dir/pid"
  case $way in
    INT) tmux_ send-keys -t test C-c ;;
    fatal) tmux_ send-keys -t test f ;;
    *) kill -"$way" "$(cat "$work_dir/pid")" ;;
  esac
  wait_for_file "$work_dir/stty_after"
  cmp -s "$work_dir/stty_before" "$work_dir/stty_after" || fail "$way changed the settings"
  status=$(cat "$work_dir/status")
  [ "$status" -ne 0 ] || fail "$way gave exit status 0"
  screen | grep -qF "$(spaced 'Press a key')" && fail "$way left the game screen up"
  case $way in
    fatal)
      [ "$status" -eq 1 ] || fail "a fatal stop gave exit status $status"
      grep -q "^terminal_demo: " "$work_dir/stderr" || fail "no message after the fatal stop"
      ;;
    TERM) grep -qF "SIGTERM" "$work_dir/stderr" || fail "no message for SIGTERM" ;;
    INT) [ "$status" -eq 130 ] || fail "Ctrl+C gave exit status $status" ;;
  esac
  tmux_ kill-session -t test
done
echo "tmux signals test passed"
