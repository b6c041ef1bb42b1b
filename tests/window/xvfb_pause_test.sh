#!/usr/bin/env bash
# Pause in the window, on gorvane: F1, the Pause key and the focus going to another window stop
# the game's time (the window's picture holds still, its title says "paused") until any key,
# which the game never sees: a recording of the run holds only the game's keys, and replays
# screen for screen. While paused a key card covers the middle of the picture, which comes back
# as it was on the resume.
source "$(dirname "$0")/xvfb_lib.sh"
start_display

# holds_still NAME: two captures of the window a second and a half apart are the same.
holds_still() {
  "$probe" capture "$window_id" "$pictures/$1.a.png"
  sleep 1.5
  "$probe" capture "$window_id" "$pictures/$1.b.png"
  cmp -s "$pictures/$1.a.png" "$pictures/$1.b.png" || fail "$1: the window changed while paused"
}
# moves_on NAME: the window's picture changes within 60 s (the title screen's animation).
moves_on() {
  local name=$1
  "$probe" capture "$window_id" "$pictures/$name.a.png"
  changed() {
    "$probe" capture "$window_id" "$pictures/$name.b.png"
    ! cmp -s "$pictures/$name.a.png" "$pictures/$name.b.png"
  }
  until_true 60 changed || fail "$name: the window stood still after the resume"
}

start_window "$gorvane" --mute --record "$work_dir/pause.rec"
title_is "gorvane (sound off)"
for pause_key in F1 Pause; do
  press "$pause_key"
  title_is "gorvane (sound off) - paused"
  holds_still "$pause_key"
  press n  # resumes, and does not answer the title's question
  title_is "gorvane (sound off)"
  moves_on "after_$pause_key"
done

# Another window takes the focus: the game pauses until a key in its own window.
(cd "$run_dir" && exec "$demo" --window --mute 2>/dev/null </dev/null) &
other_pid=$!
other_window() { xdotool search --onlyvisible --pid "$other_pid" 2>/dev/null | head -n 1; }
other_shown() { [ -n "$(other_window)" ]; }
until_true 60 other_shown || fail "the other window did not appear within 60 s"
other_id=$(other_window)
xdotool windowfocus --sync "$other_id"
title_is "gorvane (sound off) - paused"
holds_still focus
kill "$other_pid"
wait "$other_pid" 2>/dev/null || true
xdotool windowfocus --sync "$window_id"
title_is "gorvane (sound off) - paused"  # the focus back is no key
press space
title_is "gorvane (sound off)"
moves_on after_focus

# The key card over a rules page, and the page back as it was.
headless "$gorvane" rules_page_1 n y
press n y
wait_for_picture rules_page_1
press F1
title_is "gorvane (sound off) - paused"
screenshot card
verdict=$("$probe" picture "$pictures/card.png" "$pictures/rules_page_1.png" || true)
read -r x0 y0 x1 y1 < <(sed -n 's/^differs: [0-9]* frame pixels in \([0-9]*\),\([0-9]*\)-\([0-9]*\),\([0-9]*\)$/\1 \2 \3 \4/p' <<<"$verdict")
[ -n "${y1:-}" ] || fail "the paused picture shows no key card: $verdict"
((x1 - x0 > 400 && y1 - y0 > 150 && x0 + x1 >= 636 && x0 + x1 <= 642 && y0 + y1 >= 346 &&
  y0 + y1 <= 352)) || fail "the key card is not a box in the middle: $verdict"
press x
title_is "gorvane (sound off)"
wait_for_picture rules_page_1

kill -TERM "$program_pid"
ended_with 143
keys=$(sed -nE 's/^[0-9]+ key (.*)$/\1/p' "$work_dir/pause.rec" | tr '\n' ' ')
[ "$keys" = "6e 79 " ] || fail "the game's keys were not n and y alone: $keys"
"$gorvane" --headless --replay "$work_dir/pause.rec" 2>"$work_dir/replay_stderr" ||
  fail "the replay of the paused run ended with $?: $(cat "$work_dir/replay_stderr")"
grep -qF "the same screens as the recording" "$work_dir/replay_stderr" ||
  fail "the replay of the paused run said: $(cat "$work_dir/replay_stderr")"
echo "xvfb pause test passed"
