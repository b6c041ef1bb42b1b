#!/usr/bin/env bash
# The colours a terminal is sent: the framed demo screen (yellow on blue) on a 256-colour and a
# direct-colour terminal, then after a palette change (the yellow to a red of no text colour,
# the blue to the standard green), and after a screen mode has brought the standard palette back.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1

esc=$'\e'
# first_line: the top row with its colour escapes, as the pane holds it.
first_line() { tmux_ capture-pane -e -p -t test | sed -n 1p; }

# expect_frame TERM FOREGROUND BACKGROUND: the top-left corner is drawn in those SGR colours.
expect_frame() {
  local term=$1 expected="${esc}[$2m${esc}[$3m╔"
  framed() { [[ $(first_line) == "$expected"* ]]; }
  until_true 60 framed ||
    fail "TERM=$term: the frame begins $(first_line | cut -c1-40 | cat -v), not $(cat -v <<<"$expected")"
}

for term in tmux-256color tmux-direct; do
  infocmp "$term" >/dev/null 2>&1 || fail "no terminfo entry for $term (apt package ncurses-term)"
  start_pane 80 25 "sh -c 'TERM=$term \"$demo\"'"
  wait_for "$(spaced 'Press a key')"
  case $term in
    tmux-256color) yellow=93 red="38;5;196" ;;
    # The bright colours by value: the entry's colour 11 would be a value next to black.
    tmux-direct) yellow="38;2;255;255;85" red="38;2;255;0;0" ;;
  esac
  expect_frame "$term" "$yellow" 44
  tmux_ send-keys -t test p
  expect_frame "$term" "$red" 42
  tmux_ send-keys -t test g
  wait_for "GRAPHICS PAGE - press a key"
  tmux_ send-keys -t test x
  wait_for "$(spaced 'Press a key')"
  expect_frame "$term" "$yellow" 44
  tmux_ kill-session -t test
done
echo "tmux colour test passed"
