#!/usr/bin/env bash
# The cursor in the shape the demo sets (a full block, after the key C), blinking: some pictures
# show neither it nor BLINK, some show it alone, covering exactly its 16 x 14 cell (row 13,
# after "Keys read: N"), and nothing else ever differs.
source "$(dirname "$0")/xvfb_lib.sh"
start_display

headless "$demo" cursor c
start_window "$demo"
press c
wait_for_picture cursor
# Until a picture equals the headless one (the cursor in its off phase) and one differs from it
# by one cell of row 13 alone (y 168-181): the cursor in its on phase.
cursor_alone() { ((x0 % 16 == 0 && x1 - x0 == 15 && y0 == 168 && y1 == 181)); }
cell_right=
any_box() {
  if cursor_alone; then cell_right=$x1; fi
  true
}
seen_both() { grep -qx same <<<"$seen" && [ -n "$cell_right" ]; }
pictures_until cursor seen_both any_box ||
  fail "no picture showed the cursor alone as one full cell of row 13, or none the blink off: $seen"
while read -r x0 y0 x1 y1; do
  ((x0 >= 32 && y0 >= 98 && ((y1 <= 111 && x1 <= 111) || (y1 == 181 && x1 == cell_right)))) ||
    fail "something besides BLINK and the cursor changed: $seen"
done < <(difference_boxes <<<"$seen")
echo "xvfb window cursor test passed ($shot_count pictures)"
