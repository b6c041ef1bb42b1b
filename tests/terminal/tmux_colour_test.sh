#!/usr/bin/env bash
# The colours a terminal is sent: the framed demo screen (yellow on blue) on a 256-colour and a
# direct-colour terminal.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1

esc=$'\e'
# first_line: the top row with its colour escapes, as the pane holds it.
first_line() { tmux_ capture-pane -e -p -t test | sed -n 1p; }

# expect_frame TERM FOREGROUND BACKGROUND: the top-left corner is drawn in those SGR colours.
expect_frame() {
  local term=$1 expected="${esc}[$2m${esc}[$3m╔" i
  for ((i = 0; i < 100; i++)); do
    [[ $(first_line) == "$expected"* ]] && return 0
    sleep 0.05
  done
  fail "TERM=$term: the frame begins $(first_line | cut -c1-40 | cat -v), not $(cat -v <<<"$expected")"
}

for term in tmux-256color tmux-direct; do
  infocmp "$term" >/dev/null 2>&1 || fail "no terminfo entry for $term (apt package ncurses-term)"
  start_pane 80 25 "sh -c 'TERM=$term \"$demo\"'"
  wait_for "$(spaced 'Press a key')"
  case $term in
    tmux-256color) expect_frame "$term" 93 44 ;;
    # The bright colours by value: the entry's colour 11 would be a value next to black.
    tmux-direct) expect_frame "$term" "38;2;255;255;85" 44 ;;
  esac
  tmux_ kill-session -t test
done
echo "tmux colour test passed"
