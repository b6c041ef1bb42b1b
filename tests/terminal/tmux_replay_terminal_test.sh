#!/usr/bin/env bash
# A recording made headless replays in the terminal, on the terminal's real-time clock, screen
# for screen to its end: the title, the sound and rules questions, and N at "Are you ready".
source "$(dirname "$0")/tmux_lib.sh"
game=$1

mkdir -p "$work_dir/scores"
printf '%s\n' n n n >"$work_dir/keys"
"$game" --headless --keys "$work_dir/keys" --dir "$work_dir/scores" \
  --record "$work_dir/game.rec" 2>"$work_dir/record_stderr" ||
  fail "the headless recording ended with $?: $(cat "$work_dir/record_stderr")"
grep -qE '^[0-9]+ end [0-9]+ finished [0-9a-f]{16}$' "$work_dir/game.rec" || fail "no end line"

start_pane 100 30 "'$game' --replay '$work_dir/game.rec' 2>'$work_dir/stderr'; \
  echo \$? >'$work_dir/status'"
# The title's frame stands for seconds (the replay keeps to the recorded ticks, and the questions
# after it are answered within a tick); the replay's own checks hold each screen.
wait_for "┌"
wait_for_file "$work_dir/status"
[ "$(cat "$work_dir/status")" = 0 ] || fail "the terminal replay said: $(cat "$work_dir/stderr")"
grep -qF "the same game, screen for screen" "$work_dir/stderr" ||
  fail "the terminal replay said: $(cat "$work_dir/stderr")"
echo "tmux replay terminal test passed"
