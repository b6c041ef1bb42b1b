#!/usr/bin/env bash
# As a player sees them in a window: real keys typed into both games and the demo, and each state's
# F12 picture equal, pixel for pixel once scaled back, to the headless picture of the same state
# (text screens drawn with the font, 40 columns; the graphics screen through its palette).
source "$(dirname "$0")/xvfb_lib.sh"
start_display

# gorvane: no sound, the rules, the first two pages, out of the rules to "Are you ready", and Esc
# at that question ends the game with status 0.
headless "$gorvane" rules_page_1 n y
headless "$gorvane" rules_page_2 n y Space
headless "$gorvane" ready_question n y Space x
start_window "$gorvane"
press n y
wait_for_picture rules_page_1 30
press space
wait_for_picture rules_page_2
press x
wait_for_picture ready_question
press Escape
ended_with 0
[ -s "$run_dir/stderr" ] && fail "gorvane said something on standard error"

# The demo: its first screen, then the graphics page.
headless "$demo" demo_first_screen
headless "$demo" demo_graphics g
start_window "$demo"
wait_for_picture demo_first_screen
press g
wait_for_picture demo_graphics
press x q
ended_with 0
# pelloran: the balls question over the welcome box (text in the game's palette, 40 columns), then
# the board on the graphics screen after the set-up questions. Row A's openings come from a seed
# of the clock's whole seconds at start-up, so the window's board is compared with the headless
# boards started at the seconds around the window's start.
headless "$pelloran" pelloran_balls_question
launched=$(date +%s)
start_window "$pelloran"
wait_for_picture pelloran_balls_question
press 1 n Z e d Return Return y y
for offset in 0 1 2 3; do
  start=$(date -d "@$((launched + offset))" '+%Y-%m-%d %H:%M:%S')
  headless "$pelloran" "pelloran_board_$offset" 1 n '"Zed"' Enter Enter y y
done
start=
board=
for ((try = 0; try < 60; try++)); do
  [ -n "$board" ] && break
  sleep 0.5
  screenshot pelloran_board.window
  for offset in 0 1 2 3; do
    verdict=$("$probe" picture "$pictures/pelloran_board.window.png" \
      "$pictures/pelloran_board_$offset.png" || true)
    [ "$verdict" = same ] && board=$offset
  done
done
[ -n "$board" ] || fail "the window's board equals none of the headless boards: $verdict"
press Escape
echo "xvfb screens test passed"
