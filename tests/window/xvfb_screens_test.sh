#!/usr/bin/env bash
# As a player sees them in a window: real keys typed into gorvane and the demo, and each state's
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
echo "xvfb screens test passed"
