#!/usr/bin/env bash
# The marble board in a terminal, at the smallest size, between sizes and at twice it: the board is drawn in
# half blocks and quadrants (which common fonts hold), the column digits and row letters stay
# real characters although ring outlines run through their cells, and the status row leaves the
# picture's last row above it whole. Then the board under a locale that is not UTF-8 (coloured
# spaces, no letters standing for pixels) and on a direct-colour terminal (the palette's colours
# by value).
source "$(dirname "$0")/tmux_lib.sh"
demo=$1

# check_row_above_status COLUMNS ROWS STATUS SCREEN: the row above the status text STATUS
# shows the frame's bottom (a symbol in every cell) under the whole text.
check_row_above_status() {
  local columns=$1 rows=$2 ready=$3 shown=$4 number status above
  number=$(grep -nF "$ready" <<<"$shown" | head -1 | cut -d: -f1)
  [ -n "$number" ] && [ "$number" -gt 1 ] || fail "no status row at ${columns}x$rows"
  status=$(sed -n "${number}p" <<<"$shown")
  above=$(sed -n "$((number - 1))p" <<<"$shown")
  local first=${status%%B*}
  local text=${status#"$first"}
  text=${text%"${text##*[! ]}"}
  local under=${above:${#first}:${#text}}
  [ "${#under}" -eq "${#text}" ] && [[ $under != *" "* ]] ||
    fail "at ${columns}x$rows the row above the status text is blanked: '$under'"
}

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
  grep -q "[▀▄▌▐▖▗▘▙▚▛▜▝▞▟]" <<<"$shown" || fail "no symbols at ${columns}x$rows"
  check_row_above_status "$columns" "$rows" "$ready" "$shown"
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
# The status row under the board on sizes where the board's rows do not map evenly.
check_board 100 30 "BOARD READY"

# A locale that is not UTF-8: the picture in coloured spaces; the only characters on the board
# rows are the labels (digits over the columns, letters beside the rows).
start_pane 80 25 "sh -c 'LANG=C LC_ALL=C \"$demo\"; echo \$? >\"$work_dir/status\"'"
wait_for "BOARD READY"
board_rows=$(screen | grep -v "BOARD READY")
stray=$(grep -vE '^ *1 +2 +3 +4 +5 +6 +7 +8 +9 +0 *$' <<<"$board_rows" | sed -E 's/^ *[A-G]( |$)//' |
  tr -d ' \n')
[ -z "$stray" ] || fail "LANG=C: characters stand for pixels: $(head -c 60 <<<"$stray")"
backgrounds=$(tmux_ capture-pane -e -p -t test | grep -oE $'\e\\[[0-9;]*m' | grep -oE '(^|;|\[)(4[0-7]|48;5;[0-9]+)' |
  sed 's/^[;[]//' | sort -u | wc -l)
[ "$backgrounds" -ge 5 ] || fail "LANG=C: the board shows $backgrounds background colours, not the rings'"
tmux_ send-keys -t test q
wait_for_file "$work_dir/status"
tmux_ kill-session -t test
rm -f "$work_dir/status"

# A direct-colour terminal: the game palette's ring colours (light green, azure, magenta, red,
# orange) arrive as their values.
infocmp tmux-direct >/dev/null 2>&1 || fail "no terminfo entry for tmux-direct (apt package ncurses-term)"
start_pane 80 25 "sh -c 'TERM=tmux-direct \"$demo\"; echo \$? >\"$work_dir/status\"'"
wait_for "BOARD READY"
shown=$(tmux_ capture-pane -e -p -t test)
for rgb in "85;255;85" "0;85;255" "255;0;255" "255;0;0" "255;170;0"; do
  grep -qE "[34]8;2;$rgb(m|;)" <<<"$shown" || fail "direct colour: the ring colour $rgb is not sent by value"
done
tmux_ send-keys -t test q
wait_for_file "$work_dir/status"
echo "tmux board test passed"
