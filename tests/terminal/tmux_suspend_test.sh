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
# game's own screen: its lines after Ctrl+Z and after the end come in the terminal's own look, not
# in the colours or boldness the game's last frame left in force.
infocmp linux >/dev/null 2>&1 || fail "no terminfo entry for linux (apt package ncurses-base)"
# expect_own_look PATTERN WHEN: the first line matching PATTERN (the shell's own text) alone, with
# its SGR codes, has none but the terminal's own look (the rest of a line keeps the game's cells).
expect_own_look() {
  local line shown looks
  line=$(screen | grep -nE "$1" | head -1 | cut -d: -f1)
  [ -n "$line" ] || fail "no line of the shell's $2"
  shown=$(tmux_ capture-pane -e -p -t test -S $((line - 1)) -E $((line - 1)) | sed 's/   *$//')
  looks=$(grep -oE $'\e\\[[0-9;]*m' <<<"${shown%%   *}" | sort -u | grep -vxE $'\e\\[(0|39|49)?m' || true)
  [ -z "$looks" ] || fail "the shell's line $2 carries the game's look: $(cat -v <<<"$looks" | tr '\n' ' ')"
}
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
expect_own_look '^\[1\]\+ +Stopped' "after Ctrl+Z"
tmux_ send-keys -t test "clear; fg" Enter
wait_for "$(spaced 'Press a key')"
wait_for_gone "$(spaced 'BLINK')"
wait_for "$(spaced 'BLINK')"
tmux_ send-keys -t test q
wait_for "shell>"
tmux_ send-keys -t test "echo after-the-end" Enter
wait_for "after-the-end"
expect_own_look '^after-the-end$' "after the end"
echo "tmux suspend test passed"
