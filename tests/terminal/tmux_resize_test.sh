#!/usr/bin/env bash
# A pane smaller than 80 x 25 shows the size notice and holds the game; enlarged, it shows
# the screen, and keys work again.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1

start_pane 60 20 "$demo"
wait_for "Terminal too small"
wait_for "This terminal is 60 x 20."
wait_for "at least 80 x 25"
tmux_ resize-window -t test -x 80 -y 25
wait_for "$(spaced 'Press a key')"
screen | grep -qF "too small" && fail "the notice stayed after the resize"
tmux_ send-keys -t test Up
wait_for "$(spaced 'Key: 0 72')"
tmux_ resize-window -t test -x 70 -y 25
wait_for "This terminal is 70 x 25."
tmux_ resize-window -t test -x 100 -y 30
wait_for "$(spaced 'Key: 0 72')"
echo "tmux resize test passed"
