#!/usr/bin/env bash
# The window's size, on the demo: fullscreen and back by F11 and by Alt+Enter, the picture the
# 3-rows-a-row one in between, centred between black bars in the window itself; a resize keeps
# the same sharp picture between bars; a window too small for it gets a smooth 4:3 picture as
# large as fits.
source "$(dirname "$0")/xvfb_lib.sh"
start_display

headless "$demo" state
start_window "$demo"
wait_for_picture state
for toggle in F11 alt+Return; do
  press "$toggle"
  wait_for_size "1920 1080"
  wait_for_picture state
  [ "$("$probe" size "$pictures/state.window.png")" = "1400 1050" ] ||
    fail "the fullscreen picture is not 1400 x 1050"
  wait_for_capture state fullscreen_capture
  press "$toggle"
  wait_for_size "933 700"
  wait_for_picture state
done

xdotool windowsize "$window_id" 1000 800
wait_for_size "1000 800"
wait_for_picture state
wait_for_capture state resized_capture
xdotool windowsize "$window_id" 800 500
wait_for_size "800 500"
# The first picture after the resize may still be of the old size: until one is the new one.
small_size() {
  screenshot small
  [ "$("$probe" size "$pictures/small.png")" = "667 500" ]
}
until_true 60 small_size ||
  fail "the picture in an 800 x 500 window is $("$probe" size "$pictures/small.png")"
xdotool windowsize "$window_id" 933 700
wait_for_size "933 700"
wait_for_picture state
echo "xvfb window fullscreen test passed ($shot_count pictures)"
