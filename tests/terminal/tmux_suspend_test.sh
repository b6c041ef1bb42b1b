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

# On a terminal without an alternate screen (the linux console's entry) the shell writes on the
# game's own screen: its lines after Ctrl+Z come in the terminal's own look, not in the colours or
# boldness the game's last frame left in force.
infocmp linux >/dev/null 2>&1 || fail "no terminfo entry for linux (apt package ncurses-base)"
tmux_ kill-session -t test
start_pane 80 25 "env PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>"
tmux_ send-keys -t test "clear; TERM=linux \"$demo\"" Enter
wait_for "$(spaced 'Press a key')"
# The blinking text drawn again (bright red) is the last frame's look.
wait_for_gone "$(spaced 'BLINK')"
wait_for "$(spaced 'BLINK')"
tmux_ send-keys -t test C-z
wait_for "Stopped"
tmux_ send-keys -t test "echo after-the-game" Enter
wait_for "after-the-game"
# The pane from the shell's first line after the game on, with its SGR codes.
after=$(tmux_ capture-pane -e -p -t test | sed -n '/Stopped/,$p')
looks=$(grep -oE $'\e\\[[0-9;]*m' <<<"$after" | sort -u | grep -vxE $'\e\\[(0|39|49)?m' || true)
[ -z "$looks" ] || fail "the shell's lines after Ctrl+Z carry the game's look: $(cat -v <<<"$looks" | tr '\n' ' ')"
tmux_ send-keys -t test "fg" Enter
wait_for "$(spaced 'Press a key')"
tmux_ send-keys -t test q
wait_for "shell>"
echo "tmux suspend test passed"
