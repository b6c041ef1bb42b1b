#!/usr/bin/env bash
# No window to be had: asked for with --window and no display named, or a display that is not
# there (by default, DISPLAY being set), the program says why on one line of standard error and
# plays in the terminal; asked for the terminal, it never tries.
source "$(dirname "$0")/../terminal/tmux_lib.sh"
demo=$1

# run_case ENVIRONMENT OPTION NOTE: the demo in a pane; its standard error must be NOTE (one line,
# or nothing when NOTE is empty) and the terminal game must be playing.
run_case() {
  local environment=$1 option=$2 note=$3
  rm -f "$work_dir/stderr" "$work_dir/status"
  start_pane 80 25 "sh -c 'env $environment \"$demo\" $option 2>\"$work_dir/stderr\"; echo \$? >\"$work_dir/status\"'"
  wait_for "$(spaced 'Press a key')"
  tmux_ send-keys -t test x
  wait_for "$(spaced 'Key: 120')"
  tmux_ send-keys -t test q
  wait_for_file "$work_dir/status"
  [ "$(cat "$work_dir/status")" = 0 ] || fail "$environment $option: status $(cat "$work_dir/status")"
  if [ -z "$note" ]; then
    [ -s "$work_dir/stderr" ] && fail "$environment $option said: $(cat "$work_dir/stderr")"
  else
    [ "$(wc -l <"$work_dir/stderr")" = 1 ] || fail "$environment $option: not one line: $(cat "$work_dir/stderr")"
    grep -qE "$note" "$work_dir/stderr" || fail "$environment $option said: $(cat "$work_dir/stderr")"
  fi
  tmux_ kill-session -t test
}

missing='^terminal_demo: cannot open a window: no display \(DISPLAY and WAYLAND_DISPLAY are not set\); playing in the terminal instead$'
absent='^terminal_demo: cannot open a window: no desktop answers at DISPLAY=:nonexistent-display-for-tests \(.+\); playing in the terminal instead$'
run_case "-u DISPLAY -u WAYLAND_DISPLAY" --window "$missing"
run_case "DISPLAY=:nonexistent-display-for-tests" --window "$absent"
run_case "DISPLAY=:nonexistent-display-for-tests" "" "$absent"
run_case "DISPLAY=:nonexistent-display-for-tests" --terminal ""
echo "tmux window fallback test passed"
