#!/usr/bin/env bash
# The demo in a window: its first screen, then the graphics page drawn through its palette, each
# F12 picture equal to the headless picture of the same state.
source "$(dirname "$0")/xvfb_lib.sh"
start_display

headless "$demo" demo_first_screen
headless "$demo" demo_graphics g
start_window "$demo"
wait_for_picture demo_first_screen
press g
wait_for_picture demo_graphics
press x q
ended_with 0
echo "xvfb demo screens test passed"
