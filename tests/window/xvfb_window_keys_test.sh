#!/usr/bin/env bash
# The window as a player handles it, on the demo: the first window's size, the blinking text,
# keys giving the same key texts as in the terminal (F9, F11, F12 and Alt+Enter never reaching
# the game), and F9's note in the title. Each state is checked by comparing the window's
# picture with the headless one.
source "$(dirname "$0")/xvfb_lib.sh"
start_display

start_window "$demo"
[ "$(window_size)" = "933 700" ] || fail "the first window is $(window_size), not 933 700"

# Blinking text: some pictures show it, others differ from the headless one (drawn with the
# blink on) only in the five cells of BLINK (row 8, columns 3-7: x 32-111, y 98-111).
in_blink_cells() { ((x0 >= 32 && x1 <= 111 && y0 >= 98 && y1 <= 111)); }
both_phases() { grep -qx same <<<"$seen" && grep -q "^differs" <<<"$seen"; }
headless "$demo" first_screen
wait_for_picture first_screen
pictures_until first_screen both_phases in_blink_cells ||
  fail "the blink did not show both its phases in 60 s: $seen"

# xdotool key name, then the key-script token that types the same key text; the key table of
# the terminal's test, keypad corners included.
keys=(
  "Up:Up" "Down:Down" "Left:Left" "Right:Right" "Home:Home" "End:End" "Prior:PgUp" "Next:PgDn"
  "shift+Tab:Shift+Tab" "F1:F1" "F10:F10" "Return:Enter" "Tab:Tab" "BackSpace:Backspace"
  "Escape:Esc" "KP_Home:Home" "KP_Prior:PgUp" "KP_End:End" "KP_Next:PgDn" "x:x" "eacute:é"
  "space:Space"
)
typed=()
for ((n = 0; n < ${#keys[@]}; n++)); do
  entry=${keys[$n]}
  typed+=("${entry#*:}")
  headless "$demo" "keys_$n" "${typed[@]}"
  read -r -a presses <<<"${entry%%:*}"
  press "${presses[@]}"
  wait_for_picture "keys_$n"
done

# F9, F11 and Alt+Enter never reach the game: after them (each change of size awaited) the next
# key read is the next key shown.
press F9 F9
for toggle in F11 alt+Return; do
  press "$toggle"
  wait_for_size "1920 1080"
  press "$toggle"
  wait_for_size "933 700"
done
typed+=(z)
headless "$demo" keys_z "${typed[@]}"
press z
wait_for_picture keys_z

# F9 says so in the title while the sound is off.
press F9
title_is "terminal_demo (sound off)"
press F9
title_is "terminal_demo"
echo "xvfb window keys test passed ($shot_count pictures)"
