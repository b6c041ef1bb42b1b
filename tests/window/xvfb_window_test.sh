#!/usr/bin/env bash
# The window as a player handles it, on the demo: the first window's size, keys giving the same
# key texts as in the terminal (and F9, F11, F12, Alt+Enter never reaching the game), a held key
# repeating, blinking text and the blinking cursor, fullscreen by F11 and Alt+Enter, a resize,
# F12's file names and title note, closing the window (status 0, the score file untouched) and
# Ctrl+C. Each state is checked by comparing the window's picture with the headless one.
source "$(dirname "$0")/xvfb_lib.sh"
start_display

# title_is TEXT [SECONDS]: the window's title becomes TEXT.
title_is() {
  local wanted=$1 limit=${2:-5} i
  for ((i = 0; i < limit * 20; i++)); do
    [ "$(xdotool getwindowname "$window_id")" = "$wanted" ] && return 0
    sleep 0.05
  done
  fail "the title is \"$(xdotool getwindowname "$window_id")\", not \"$wanted\""
}

# pictures_seen FRAME SHOTS: F12 pictures against FRAME; prints the verdicts, one a line.
pictures_seen() {
  local frame=$1 shots=$2 i
  for ((i = 0; i < shots; i++)); do
    screenshot "$frame.seen"
    "$probe" picture "$pictures/$frame.seen.png" "$pictures/$frame.png" || true
    jitter
  done
}

# difference_boxes: the boxes of the "differs" verdicts read on standard input, as X0 Y0 X1 Y1.
difference_boxes() {
  sed -n 's/^differs: .* in \([0-9]*\),\([0-9]*\)-\([0-9]*\),\([0-9]*\)$/\1 \2 \3 \4/p'
}

start_window "$demo"
[ "$(window_size)" = "933 700" ] || fail "the first window is $(window_size), not 933 700"

# Blinking text: some pictures show it, others differ from the headless one (drawn with the
# blink on) only in the five cells of BLINK (row 8, columns 3-7: x 32-111, y 98-111).
headless "$demo" first_screen
wait_for_picture first_screen
seen=$(pictures_seen first_screen 14)
grep -qx same <<<"$seen" || fail "no picture showed the blinking text: $seen"
grep -q "^differs" <<<"$seen" || fail "the text never blinked off: $seen"
while read -r x0 y0 x1 y1; do
  ((x0 >= 32 && x1 <= 111 && y0 >= 98 && y1 <= 111)) ||
    fail "the blink changed more than the blinking cells: $seen"
done < <(difference_boxes <<<"$seen")

# xdotool key name, then the key-script token that types the same key text; the key table of
# the terminal's test, keypad corners included.
keys=(
  "Up:Up" "Down:Down" "Left:Left" "Right:Right" "Home:Home" "End:End" "Prior:PgUp" "Next:PgDn"
  "shift+Tab:Shift+Tab" "F1 x F2:F2" "F10:F10" "Return:Enter" "Tab:Tab" "BackSpace:Backspace"
  "Escape:Esc" "KP_Home:Home" "KP_Prior:PgUp" "KP_End:End" "KP_Next:PgDn" "x:x" "eacute:é"
  "space:Space" "F9 F9 F11 F11 alt+Return alt+Return z:z"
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
wait_for_size "933 700"

# F9 says so in the title while the sound is off.
press F9
title_is "terminal_demo (sound off)"
press F9
title_is "terminal_demo"

# A held key repeats into the type-ahead: the count of keys read grows by more than one.
xdotool keydown Right
sleep 1.5
xdotool keyup Right
for ((i = 0; i < 8; i++)); do  # some of them catch BLINK in the phase the headless one shows
  screenshot "held_$i"
  jitter
done
repeats=
for ((n = 2; n <= 120; n++)); do
  rights=()
  for ((i = 0; i < n; i++)); do rights+=(Right); done
  headless "$demo" held_reference "${typed[@]}" "${rights[@]}"
  for ((i = 0; i < 8; i++)); do
    [ "$("$probe" picture "$pictures/held_$i.png" "$pictures/held_reference.png")" = same ] &&
      repeats=$n
  done
  [ -n "$repeats" ] && break
done
[ -n "$repeats" ] || fail "holding Right for 1.5 s did not give 2 to 120 keys"
echo "holding Right for 1.5 s gave $repeats keys"
rights=()
for ((i = 0; i < repeats; i++)); do rights+=(Right); done
typed+=("${rights[@]}")

# Fullscreen and back, by F11 and by Alt+Enter; the picture is the 3-rows-a-row one in between,
# centred between black bars in the window itself.
headless "$demo" state "${typed[@]}"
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

# A resize: the same sharp picture between bars; a window too small for it gets a smooth 4:3
# picture as large as fits.
xdotool windowsize "$window_id" 1000 800
wait_for_size "1000 800"
wait_for_picture state
wait_for_capture state resized_capture
xdotool windowsize "$window_id" 800 500
wait_for_size "800 500"
screenshot small
[ "$("$probe" size "$pictures/small.png")" = "667 500" ] ||
  fail "the picture in an 800 x 500 window is $("$probe" size "$pictures/small.png")"
xdotool windowsize "$window_id" 933 700
wait_for_size "933 700"

# F12: a time-stamped name in the current folder, told in the title for a moment; a second
# picture in the same second gets its own name.
rm -f "$run_dir"/*.png
press F12 F12
for ((i = 0; i < 100; i++)); do
  [ "$(find "$run_dir" -maxdepth 1 -name '*.png' | wc -l)" = 2 ] && break
  sleep 0.05
done
mapfile -t saved < <(cd "$run_dir" && ls -- *.png)
[ "${#saved[@]}" = 2 ] || fail "two F12 presses saved ${#saved[@]} pictures"
for name in "${saved[@]}"; do
  [[ $name =~ ^terminal_demo-[0-9]{8}-[0-9]{6}(-2)?\.png$ ]] || fail "picture name $name"
done
# Within one second: the plain name and the one with -2 (ls puts "-2.png" before ".png").
if [ "${saved[0]:0:29}" = "${saved[1]:0:29}" ]; then
  [ "${saved[0]}" = "${saved[1]%.png}-2.png" ] || fail "two pictures of a second: ${saved[*]}"
  latest=${saved[0]}
else
  latest=${saved[1]}
fi
title_is "terminal_demo - saved $latest"
title_is "terminal_demo" 6
rm -f "$run_dir"/*.png

# The cursor in the shape the program set (a full block), blinking: some pictures show neither
# it nor BLINK, some show it alone, covering exactly its 16 x 14 cell (row 13 after "Keys read:
# N"), and nothing else ever differs.
typed+=(c)
headless "$demo" cursor "${typed[@]}"
press c
wait_for_picture cursor
seen=$(pictures_seen cursor 16)
grep -qx same <<<"$seen" || fail "the cursor never blinked off: $seen"
cell_right=
while read -r x0 y0 x1 y1; do
  ((x0 % 16 == 0 && x1 - x0 == 15 && y0 == 168 && y1 == 181)) && cell_right=$x1
done < <(difference_boxes <<<"$seen")
[ -n "$cell_right" ] || fail "no picture showed the cursor alone as one full cell of row 13: $seen"
while read -r x0 y0 x1 y1; do
  ((x0 >= 32 && y0 >= 98 && (y1 <= 111 && x1 <= 111 || y1 == 181 && x1 == cell_right))) ||
    fail "something besides BLINK and the cursor changed: $seen"
done < <(difference_boxes <<<"$seen")

# Closing the window ends the program as its own end would: status 0, nothing said.
"$probe" close "$window_id"
ended_with 0
[ -s "$run_dir/stderr" ] && fail "a closed window said something on standard error"

# Ctrl+C ends at once, as in the terminal.
start_window "$demo"
press ctrl+c
ended_with 130

# gorvane closed in the middle of its title: status 0, its score file as it was, nothing else.
printf '12-24-2026, 10:11:12, 4321 \r\n' >"$run_dir/GORVANE.TOP"
cp "$run_dir/GORVANE.TOP" "$work_dir/top_before"
start_window "$gorvane"
press n
sleep 1
"$probe" close "$window_id"
ended_with 0
cmp -s "$run_dir/GORVANE.TOP" "$work_dir/top_before" || fail "closing gorvane changed GORVANE.TOP"
[ "$(ls -A "$run_dir" | grep -v '^stderr$')" = GORVANE.TOP ] ||
  fail "closing gorvane left files behind: $(ls -A "$run_dir")"
echo "xvfb window test passed ($shot_count pictures)"
