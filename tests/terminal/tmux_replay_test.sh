#!/usr/bin/env bash
# A game recorded in the terminal with its score file in --dir replays headless and in the
# terminal screen for screen: the recording is front-end independent. The score file is read
# from --dir, not from the folder the game was started in.
source "$(dirname "$0")/tmux_lib.sh"
game=$1

mkdir -p "$work_dir/scores" "$work_dir/elsewhere"
printf '12-24-1999, 10:00:00, 5000\r\n' >"$work_dir/scores/GORVANE.TOP"
start_pane 100 30 "cd '$work_dir/elsewhere' && '$game' --dir '$work_dir/scores' \
  --record '$work_dir/game.rec' 2>'$work_dir/stderr'; echo \$? >'$work_dir/status'"
wait_for "$(spaced 'sound connected')" 20
tmux_ send-keys -t test n
wait_for "$(spaced 'read the rules')"
tmux_ send-keys -t test n
wait_for "$(spaced 'Are you ready')"
tmux_ send-keys -t test y
wait_for "$(spaced 'ENERGY:')" 20
tmux_ send-keys -t test Right
sleep 0.5
tmux_ send-keys -t test b
sleep 0.5
tmux_ send-keys -t test Escape
wait_for_file "$work_dir/status" 20
[ "$(cat "$work_dir/status")" = 0 ] || fail "the recorded game ended with $(cat "$work_dir/status")"
recording=$(cat "$work_dir/game.rec")
hex=$(od -An -tx1 -v "$work_dir/scores/GORVANE.TOP" | tr -d ' \n')
grep -qx "file GORVANE.TOP $hex" <<<"$recording" || fail "the score file of --dir is not recorded"
grep -qE '^[0-9]+ key 62$' <<<"$recording" || fail "the b key is not recorded"
grep -qE '^[0-9]+ end [0-9]+ finished [0-9a-f]{16}$' <<<"$recording" || fail "no end line"
[ -z "$(ls "$work_dir/elsewhere")" ] || fail "files were left in the folder the game started in"

"$game" --headless --replay "$work_dir/game.rec" 2>"$work_dir/replay_stderr" ||
  fail "the headless replay ended with $?: $(cat "$work_dir/replay_stderr")"
grep -qF "the same game, screen for screen" "$work_dir/replay_stderr" ||
  fail "the headless replay said: $(cat "$work_dir/replay_stderr")"

tmux_ kill-session -t test
rm -f "$work_dir/status"
start_pane 100 30 "'$game' --replay '$work_dir/game.rec' 2>'$work_dir/stderr'; \
  echo \$? >'$work_dir/status'"
wait_for "$(spaced 'ENERGY:')" 20
wait_for_file "$work_dir/status" 30
[ "$(cat "$work_dir/status")" = 0 ] || fail "the terminal replay said: $(cat "$work_dir/stderr")"
grep -qF "the same game, screen for screen" "$work_dir/stderr" ||
  fail "the terminal replay said: $(cat "$work_dir/stderr")"
echo "tmux replay test passed"
