#!/usr/bin/env bash
# A held key repeats into the type-ahead, on the demo: Right is held down until the window shows
# more than one key read, and the count it then settles on is a state the headless demo reaches
# with that many Right keys.
source "$(dirname "$0")/xvfb_lib.sh"
start_display

headless "$demo" no_key
headless "$demo" one_right Right
start_window "$demo"
wait_for_picture no_key

# beyond_blink VERDICT: the verdict's box reaches outside the five BLINK cells (x 32-111,
# y 98-111), so the rows of the key and of the count of keys read differ.
beyond_blink() {
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 < <(difference_boxes <<<"$1") || return 1
  ((x0 < 32 || x1 > 111 || y0 < 98 || y1 > 111))
}
# repeated: a capture of the window (not an F12 press, which would end the repeat) shows
# neither no key nor one key.
repeated() {
  "$probe" capture "$window_id" "$pictures/held.capture.png"
  beyond_blink "$("$probe" window "$pictures/held.capture.png" "$pictures/no_key.png" || true)" &&
    beyond_blink "$("$probe" window "$pictures/held.capture.png" "$pictures/one_right.png" || true)"
}
xdotool keydown Right
if ! until_true 60 repeated; then
  xdotool keyup Right
  fail "Right held for 60 s never showed more than one key read"
fi
xdotool keyup Right

# The settled count: F12 pictures until one equals the headless picture of n Rights (2 to 120,
# made as needed; a picture in the blink's off phase equals none and is followed by the next).
rights=(Right)
began=$SECONDS
repeats=
until [ -n "$repeats" ]; do
  ((SECONDS - began < 60)) || fail "no picture in 60 s showed 2 to 120 Right keys read"
  screenshot held
  for ((n = 2; n <= 120; n++)); do
    if ((n > ${#rights[@]})); then
      rights+=(Right)
      headless "$demo" "held_$n" "${rights[@]}"
    fi
    if [ "$("$probe" picture "$pictures/held.png" "$pictures/held_$n.png")" = same ]; then
      repeats=$n
      break
    fi
  done
done
echo "xvfb window held key test passed: holding Right gave $repeats keys"
