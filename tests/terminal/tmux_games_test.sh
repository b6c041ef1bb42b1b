#!/usr/bin/env bash
# The two games in a terminal, where the terminal itself answers: pelloran on terminals that
# cannot show its 64-colour palettes (the refusal box, then one line on standard error saying
# what to try, status 1), and F9 in gorvane shown in the terminal's title ("gorvane (sound off)",
# "gorvane" when on), the title before the game given back at its end.
#   tmux_games_test.sh GORVANE PELLORAN
source "$(dirname "$0")/tmux_lib.sh"
gorvane=$1
pelloran=$2

for term in xterm xterm-16color screen linux; do
  infocmp "$term" >/dev/null 2>&1 || fail "no terminfo entry for $term"
  rm -f "$work_dir/status" "$work_dir/stderr"
  start_pane 80 25 "sh -c 'TERM=$term \"$pelloran\" --terminal 2>\"$work_dir/stderr\";
    echo \$? >\"$work_dir/status\"'"
  wait_for "< Pelloran does not support existing display! >"
  wait_for_file "$work_dir/status"
  [ "$(cat "$work_dir/status")" = 1 ] || fail "TERM=$term: status $(cat "$work_dir/status"), not 1"
  [ "$(wc -l <"$work_dir/stderr")" = 1 ] || fail "TERM=$term: not one line: $(cat "$work_dir/stderr")"
  line=$(cat "$work_dir/stderr")
  for words in "pelloran: " "64-colour palettes" "TERM=$term" "TERM=xterm-256color" tmux \
    --window; do
    grep -qF -- "$words" <<<"$line" || fail "TERM=$term: \"$words\" is not in: $line"
  done
  tmux_ kill-session -t test
done
echo "pelloran refused TERM=linux and the others, saying: $line"

# A picture protocol chosen on the command line needs the cells' size: on a terminal that gives
# none (tmux's pane size in pixels is taken away first: TIOCSWINSZ, 0x5414 on Linux) the board
# would be symbols in 8 colours, so pelloran refuses as above and says why first.
rm -f "$work_dir/status" "$work_dir/stderr"
cat >"$work_dir/no_pixels.sh" <<SCRIPT
perl -e 'my \$size = pack("S4", 25, 80, 0, 0);
  ioctl(STDIN, 0x5414, \$size) or die "TIOCSWINSZ: \$!"; exec @ARGV' \\
  env TERM=xterm "$pelloran" --terminal --pixels=sixel 2>"$work_dir/stderr"
echo \$? >"$work_dir/status"
SCRIPT
start_pane 80 25 "sh '$work_dir/no_pixels.sh'"
wait_for_file "$work_dir/status"
[ "$(cat "$work_dir/status")" = 1 ] || fail "--pixels=sixel: status $(cat "$work_dir/status"), not 1"
[ "$(head -n 1 "$work_dir/stderr")" = \
  "pelloran: --pixels=sixel: the terminal gives no cell size, so the board is drawn in symbols" ] ||
  fail "--pixels=sixel did not say why it drew no pictures: $(cat "$work_dir/stderr")"
grep -qF "64-colour palettes" "$work_dir/stderr" || fail "--pixels=sixel: no refusal"
tmux_ kill-session -t test

title() { tmux_ display -p -t test '#{pane_title}'; }
# title_becomes TEXT: the pane's title turns to TEXT within 60 s.
title_becomes() {
  local wanted=$1
  titled() { [ "$(title)" = "$wanted" ]; }
  until_true 60 titled || fail "in 60 s the terminal's title became \"$(title)\", not \"$wanted\""
}

# Each start: its options, then the titles after it starts and after each of three F9 presses.
starts=(
  "--terminal:before the game:gorvane (sound off):gorvane:gorvane (sound off)"
  "--terminal --mute:gorvane (sound off):gorvane:gorvane (sound off):gorvane"
)
for entry in "${starts[@]}"; do
  IFS=: read -r -a fields <<<"$entry"
  arguments=${fields[0]}
  titles=("${fields[@]:1}")
  rm -f "$work_dir/status" "$work_dir/pid"
  # The shell gives the pane a title of its own before the game starts.
  start_pane 80 25 "sh -c 'printf \"\\033]2;before the game\\007\"; echo \$\$ >\"$work_dir/pid\";
    exec \"$gorvane\" $arguments 2>\"$work_dir/stderr\"'; echo \$? >\"$work_dir/status\""
  wait_for "G R E E T I N"
  title_becomes "${titles[0]}"
  for shown in "${titles[@]:1}"; do
    tmux_ send-keys -t test F9
    title_becomes "$shown"
  done
  kill -TERM "$(cat "$work_dir/pid")"
  wait_for_file "$work_dir/status"
  [ "$(cat "$work_dir/status")" = 143 ] || fail "SIGTERM gave status $(cat "$work_dir/status")"
  title_becomes "before the game"
  tmux_ kill-session -t test
done
echo "tmux games test passed"
