#!/usr/bin/env bash
# pelloran's board in xterm -ti vt340 (sixel) and in kitty (its graphics protocol): the board's
# area of the terminal window, each pixel taken as the nearest colour of the frame, equals the
# headless replay's rows 0-335 pixel for pixel after the first board, a row rotation and a
# column rotation (each with the computer's turn after it: bands sent alone), the end of a
# pause (its key card hides the board) and a resize (the whole picture again, in kitty at twice
# the size).
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/terminal_pixels_lib.sh"
start_display 1600 1000

play_board() {
  type_keys "${SetUpKeys[@]}"
  board_shows "$1.board"
  type_keys G
  board_shows "$1.row"
  type_keys 5
  board_shows "$1.column"
  pause_and_resume "$1.column"
}

start_terminal xterm -ti vt340 -fa "" -fn fixed -geometry 120x40 -e -- 
play_board xterm
xdotool windowsize "$window_id" 900 700
board_shows xterm.resized
end_game

start_terminal kitty --config NONE -o remember_window_size=no -o initial_window_width=1000 \
  -o initial_window_height=760 -o cursor_blink_interval=0 -o enable_audio_bell=no --
play_board kitty
xdotool windowsize "$window_id" 1400 900
board_shows kitty.resized "same: scale 2 "
end_game
echo "pass"
