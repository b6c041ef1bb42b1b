#!/usr/bin/env bash
# Ctrl+Z suspends the demo like any terminal program, the shell comes back, and fg resumes it
# with the whole screen drawn again and keys working.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1

start_pane 80 25 "env PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>"
tmux_ send-keys -t test "clear; \"$demo\"" Enter
wait_for "$(spaced 'Press a key')"
tmux_ send-keys -t test C-z
wait_for "Stopped"
screen | grep -qF "$(spaced 'Press a key')" && fail "the game screen stayed while suspended"
tmux_ send-keys -t test "fg" Enter
wait_for "$(spaced 'Press a key')"
wait_for "╔═"
tmux_ send-keys -t test Down
wait_for "$(spaced 'Key: 0 80')"
tmux_ send-keys -t test q
wait_for "shell>"
echo "tmux suspend test passed"
