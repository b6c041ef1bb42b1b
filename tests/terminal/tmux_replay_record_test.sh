#!/usr/bin/env bash
# A game recorded in the terminal, with its score file in --dir, replays headless screen for
# screen: the recording does not depend on the front-end. Each key is sent once the recording
# holds the one before it, so that they fall on ticks of their own. The score file is read from
# --dir, not from the folder the game was started in.
source "$(dirname "$0")/tmux_lib.sh"
game=$1
recording=$work_dir/game.rec

mkdir -p "$work_dir/scores" "$work_dir/elsewhere"
printf '12-24-1999, 10:00:00, 5000\r\n' >"$work_dir/scores/GORVANE.TOP"
start_pane 100 30 "cd '$work_dir/elsewhere' && '$game' --dir '$work_dir/scores' \
  --record '$recording' 2>'$work_dir/stderr'; echo \$? >'$work_dir/status'"
wait_for "$(spaced 'sound connected')"
tmux_ send-keys -t test n
wait_for "$(spaced 'read the rules')"
tmux_ send-keys -t test n
wait_for "$(spaced 'Are you ready')"
tmux_ send-keys -t test y
wait_for "$(spaced 'ENERGY:')"
tmux_ send-keys -t test Right
wait_for_line "$recording" '^[0-9]+ key 004d$'
tmux_ send-keys -t test b
wait_for_line "$recording" '^[0-9]+ key 62$'
tmux_ send-keys -t test Escape
wait_for_file "$work_dir/status"
[ "$(cat "$work_dir/status")" = 0 ] || fail "the recorded game ended with $(cat "$work_dir/status")"
hex=$(od -An -tx1 -v "$work_dir/scores/GORVANE.TOP" | tr -d ' \n')
grep -qx "file GORVANE.TOP $hex" "$recording" || fail "the score file of --dir is not recorded"
right_tick=$(sed -n 's/^\([0-9]*\) key 004d$/\1/p' "$recording")
barb_tick=$(sed -n 's/^\([0-9]*\) key 62$/\1/p' "$recording")
((barb_tick > right_tick)) || fail "Right (tick $right_tick) and b (tick $barb_tick) share a tick"
grep -qE '^[0-9]+ end [0-9]+ finished [0-9a-f]{16}$' "$recording" || fail "no end line"
[ -z "$(ls "$work_dir/elsewhere")" ] || fail "files were left in the folder the game started in"

"$game" --headless --replay "$recording" 2>"$work_dir/replay_stderr" ||
  fail "the headless replay ended with $?: $(cat "$work_dir/replay_stderr")"
grep -qF "the same game, screen for screen" "$work_dir/replay_stderr" ||
  fail "the headless replay said: $(cat "$work_dir/replay_stderr")"
echo "tmux replay record test passed"
