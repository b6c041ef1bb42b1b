#!/usr/bin/env bash
# The window on a desktop without a window manager, where nothing answers a request for
# fullscreen: F11 and Alt+Enter still cover the desktop with the sharp picture, centred, and
# give the window back as it was; a resize below the smallest size shows the whole picture at
# the largest 4:3 size that fits, at once.
source "$(dirname "$0")/xvfb_lib.sh"
start_display 1920 1080 bare

start_window "$demo"
wait_for_size "933 700"
headless "$demo" state
wait_for_picture state
for toggle in F11 alt+Return F11; do
  press "$toggle"
  wait_for_size "1920 1080"
  wait_for_picture state
  [ "$("$probe" size "$pictures/state.window.png")" = "1400 1050" ] ||
    fail "$toggle: the fullscreen picture is $("$probe" size "$pictures/state.window.png")"
  wait_for_capture state "fullscreen_$toggle"
  press "$toggle"
  wait_for_size "933 700"
  wait_for_capture state "back_$toggle"
done

# Far below the smallest size the window asks for (nothing holds it to that here).
xdotool windowsize "$window_id" 150 100
wait_for_size "150 100"
# The first picture after the resize may still be of the old size: until one is the new one.
tiny_size() {
  screenshot tiny
  [ "$("$probe" size "$pictures/tiny.png")" = "133 100" ]
}
until_true 60 tiny_size ||
  fail "the picture in a 150 x 100 window is $("$probe" size "$pictures/tiny.png")"
xdotool windowsize "$window_id" 933 700
wait_for_size "933 700"
wait_for_capture state resized_back
"$probe" close "$window_id"
ended_with 0
echo "xvfb bare test passed ($shot_count pictures)"
