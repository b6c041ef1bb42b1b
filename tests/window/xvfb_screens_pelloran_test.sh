#!/usr/bin/env bash
# pelloran in a window: the balls question over the welcome box (text in the game's palette, 40
# columns), then the board on the graphics screen after the set-up questions. Row A's openings
# come from a seed of the clock's whole seconds at start-up, so the window's board is compared
# with the headless boards started at each second from the window's launch to the balls
# question (and one more, for the rounding of the clock reading).
source "$(dirname "$0")/xvfb_lib.sh"
start_display

headless "$pelloran" pelloran_balls_question
launched=$(date +%s)
start_window "$pelloran"
wait_for_picture pelloran_balls_question
asked=$(date +%s)
press 1 n Z e d Return Return y y
seconds=$((asked + 1 - launched))
for ((offset = 0; offset <= seconds; offset++)); do
  start=$(date -d "@$((launched + offset))" '+%Y-%m-%d %H:%M:%S')
  headless "$pelloran" "pelloran_board_$offset" 1 n '"Zed"' Enter Enter y y
done
start=
board=
# one_of_the_boards: an F12 picture equals one of the headless boards.
one_of_the_boards() {
  screenshot pelloran_board.window
  for ((offset = 0; offset <= seconds; offset++)); do
    verdict=$("$probe" picture "$pictures/pelloran_board.window.png" \
      "$pictures/pelloran_board_$offset.png" || true)
    [ "$verdict" = same ] && board=$offset && return 0
  done
  return 1
}
until_true 60 one_of_the_boards ||
  fail "in 60 s the window's board equalled none of the headless boards: $verdict"
press Escape
echo "xvfb pelloran screens test passed (the board of second $board after the launch)"
