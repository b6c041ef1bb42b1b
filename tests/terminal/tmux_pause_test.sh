#!/usr/bin/env bash
# Pause in the terminal: F1 stops the game's time (the arena stands still, the title says
# "paused") until any key, which the game never sees; a key card over the screen lists the game's
# keys and the terminal's, and the screen comes back cell for cell, colours too, on the resume;
# a recording made with a pause replays headless screen for screen; a replay in the terminal can
# itself be paused.
#   tmux_pause_test.sh GORVANE
source "$(dirname "$0")/tmux_lib.sh"
game=$1

title() { tmux_ display -p -t test '#{pane_title}'; }
title_becomes() {
  local wanted=$1
  titled() { [ "$(title)" = "$wanted" ]; }
  until_true 60 titled || fail "the terminal's title is \"$(title)\", not \"$wanted\", after 60 s"
}
# holds_still: the pane shows the same screen over a second and a half.
holds_still() {
  local before
  before=$(screen)
  sleep 1.5
  [ "$(screen)" = "$before" ] || fail "the screen changed while paused"
}
# pause_and_resume KEY: F1, the screen holds still, then KEY resumes.
pause_and_resume() {
  tmux_ send-keys -t test F1
  title_becomes "gorvane (sound off) - paused"
  holds_still
  tmux_ send-keys -t test "$1"
  title_becomes "gorvane (sound off)"
}

mkdir -p "$work_dir/scores"
start_pane 100 30 "'$game' --terminal --mute --dir '$work_dir/scores' \
  --record '$work_dir/game.rec' 2>'$work_dir/stderr'; echo \$? >'$work_dir/status'"
wait_for "$(spaced 'sound connected')"
pause_and_resume n  # the title's animation stops, and n does not answer the question
tmux_ send-keys -t test n
wait_for "$(spaced 'read the rules')"
tmux_ send-keys -t test n
wait_for "$(spaced 'Are you ready')"
colours() { tmux_ capture-pane -p -e -t test; }
before=$(colours)
tmux_ send-keys -t test F1
wait_for "any key resumes"
card=$(screen)
for line in "PAUSED" "B T G           drop a barb, a trap or a grid" \
  "Esc             leave the round and the game" "F1, Pause       pause; any key resumes" \
  "F9              sound off / on" "Ctrl+C          quit at once"; do
  grep -qF -- "$line" <<<"$card" || fail "the key card lacks: $line"
done
grep -qF "F12" <<<"$card" && fail "the terminal's key card names the window's F12"
tmux_ send-keys -t test Enter
wait_for_gone "any key resumes"
[ "$(colours)" = "$before" ] || fail "the screen did not come back cell for cell after the card:
$(diff <(echo "$before") <(colours))"
tmux_ send-keys -t test y
wait_for "$(spaced 'ENERGY:')"
tmux_ send-keys -t test Right
wait_for_line "$work_dir/game.rec" '^[0-9]+ key 004d$'
pause_and_resume b  # the arena stands still, and b drops no barb
tmux_ send-keys -t test Escape
wait_for_file "$work_dir/status"
[ "$(cat "$work_dir/status")" = 0 ] || fail "the recorded game ended with $(cat "$work_dir/status")"
recording=$(cat "$work_dir/game.rec")
grep -qE '^[0-9]+ key 62$' <<<"$recording" && fail "the key that resumed reached the game"
grep -qE '^[0-9]+ key 003b$' <<<"$recording" && fail "F1 reached the game"
[ "$(grep -cE '^[0-9]+ key 6e$' <<<"$recording")" = 2 ] ||
  fail "not two n keys recorded (the resuming n is not the game's): $recording"

"$game" --headless --replay "$work_dir/game.rec" 2>"$work_dir/replay_stderr" ||
  fail "the headless replay ended with $?: $(cat "$work_dir/replay_stderr")"
grep -qF "the same game, screen for screen" "$work_dir/replay_stderr" ||
  fail "the headless replay said: $(cat "$work_dir/replay_stderr")"

tmux_ kill-session -t test
rm -f "$work_dir/status"
start_pane 100 30 "'$game' --terminal --mute --replay '$work_dir/game.rec' \
  2>'$work_dir/stderr'; echo \$? >'$work_dir/status'"
wait_for "$(spaced 'ENERGY:')"
pause_and_resume x
wait_for_file "$work_dir/status"
[ "$(cat "$work_dir/status")" = 0 ] || fail "the paused replay said: $(cat "$work_dir/stderr")"
grep -qF "the same game, screen for screen" "$work_dir/stderr" ||
  fail "the paused replay said: $(cat "$work_dir/stderr")"
echo "tmux pause test passed"
