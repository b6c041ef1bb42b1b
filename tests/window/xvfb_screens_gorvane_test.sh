#!/usr/bin/env bash
# gorvane as a player sees it in a window: real keys typed, and each state's F12 picture equal,
# pixel for pixel once scaled back, to the headless picture of the same state (text screens
# drawn with the font, 40 columns): no sound, the rules, the first two pages, out of the rules to
# "Are you ready", and Esc at that question ends the game with status 0.
source "$(dirname "$0")/xvfb_lib.sh"
start_display

headless "$gorvane" rules_page_1 n y
headless "$gorvane" rules_page_2 n y Space
headless "$gorvane" ready_question n y Space x
start_window "$gorvane"
press n y
wait_for_picture rules_page_1
press space
wait_for_picture rules_page_2
press x
wait_for_picture ready_question
press Escape
ended_with 0
[ -s "$run_dir/stderr" ] && fail "gorvane said something on standard error"
echo "xvfb gorvane screens test passed"
