#!/usr/bin/env bash
# The marble board in a terminal, at the smallest size, between sizes and at twice it: the board is drawn in
# symbols, and the column digits and row letters stay real characters although ring outlines
# run through their cells.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1

check_board() {
  local columns=$1 rows=$2 ready=$3 shown
  start_pane "$columns" "$rows" "sh -c '\"$demo\"; echo \$? >\"$work_dir/status\"'"
  wait_for "$ready"
  shown=$(screen)
  # The digits over the columns: "1" to "9" and "0" in order on one row.
  grep -qE '1[^0-9]+2[^0-9]+3[^0-9]+4[^0-9]+5[^0-9]+6[^0-9]+7[^0-9]+8[^0-9]+9[^0-9]+0' \
    <<<"$shown" || fail "column digits missing at ${columns}x$rows"
  for letter in A B C D E F G; do
    grep -qE "^.{0,12}$letter" <<<"$shown" || fail "row letter $letter missing at ${columns}x$rows"
  done
  grep -q "[▁▂▆🬂🬭]" <<<"$shown" || fail "no symbols at ${columns}x$rows"
  tmux_ send-keys -t test q
  wait_for_file "$work_dir/status"
  [ "$(cat "$work_dir/status")" = 0 ] || fail "Q did not end the demo with status 0"
  tmux_ kill-session -t test
  rm -f "$work_dir/status"
}

check_board 80 25 "BOARD READY"
# At one and a half terminal cells per text cell a word is still written close together.
check_board 120 38 "BOARD READY"
# Each text cell is two terminal cells wide there.
check_board 160 50 "$(spaced 'BOARD READY')"
echo "tmux board test passed"
