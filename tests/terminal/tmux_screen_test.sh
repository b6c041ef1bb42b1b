#!/usr/bin/env bash
# As a player sees it: the first screen of the demo in an 80 x 25 pane with frames closed and
# the code page glyphs right, then keys typed and their key texts shown.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1

start_pane 80 25 "sh -c '\"$demo\"; echo \$? >\"$work_dir/status\"'"
wait_for "$(spaced 'Press a key')"
shown=$(screen)
grep -qx "╔═*╗" <<<"$(sed -n 1p <<<"$shown" | sed 's/ *$//')" || fail "top frame not closed"
grep -q "^║.*║$" <<<"$(sed -n 10p <<<"$shown")" || fail "frame sides missing"
grep -qx "╚═*╝" <<<"$(sed -n 22p <<<"$shown" | sed 's/ *$//')" || fail "bottom frame not closed"
grep -qF "┌─────────────────────┐" <<<"$shown" || fail "single box top not joined"
grep -qF "░░▒▒▓▓██▄▄▀▀█  █" <<<"$shown" || fail "shades and blocks wrong"
grep -qF "$(spaced '♦☼§↨¬Ω∙ étéx' | sed 's/ x$//')" <<<"$shown" || fail "symbols wrong"

# Blinking text comes and goes by itself while the demo waits for a key.
wait_for "$(spaced 'BLINK')"
wait_for_gone "$(spaced 'BLINK')"
wait_for "$(spaced 'BLINK')"

# key name for tmux, then the key text the demo shows
keys=(
  "Up:0 72" "Down:0 80" "Left:0 75" "Right:0 77" "Home:0 71" "End:0 79" "PPage:0 73"
  "NPage:0 81" "BTab:0 15" "F2:0 60" "F10:0 68" "Enter:13" "Tab:9" "BSpace:8" "Escape:27"
  "KP7:0 71" "KP9:0 73" "KP1:0 79" "KP3:0 81" "KP5:0 76" "x:120"
)
for entry in "${keys[@]}"; do
  name=${entry%%:*}
  text=${entry#*:}
  tmux_ send-keys -t test "$name"
  wait_for "$(spaced "Key: $text")   "
done

tmux_ send-keys -t test -l "é"
wait_for "$(spaced 'Key: 130')   "

# F9 is the host's mute switch: the game never sees it, so the next key is what shows.
tmux_ send-keys -t test F9
tmux_ send-keys -t test z
wait_for "$(spaced 'Key: 122')   "
screen | grep -qF "$(spaced 'Key: 0 67')" && fail "F9 reached the game"

# F1 is the host's pause: neither it nor the key that resumes reaches the game.
tmux_ send-keys -t test F1
wait_for "any key resumes"
tmux_ send-keys -t test y
wait_for_gone "any key resumes"
tmux_ send-keys -t test w
wait_for "$(spaced 'Key: 119')   "

# The graphics page: the drawing in block symbols, its text as real characters.
tmux_ send-keys -t test g
wait_for "GRAPHICS PAGE - press a key"
screen | grep -q "[▀▄▌▐▖▗▘▙▚▛▜▝▞▟]" || fail "no symbols on the graphics page"
tmux_ send-keys -t test x
wait_for "$(spaced 'Press a key')"

tmux_ send-keys -t test q
wait_for_file "$work_dir/status"
[ "$(cat "$work_dir/status")" = 0 ] || fail "Q did not end the demo with status 0"
screen | grep -qF "$(spaced 'Press a key')" && fail "the game screen stayed after the end"
echo "tmux screen test passed"
