#!/usr/bin/env bash
# Keys under a TERM that is not the terminal's own (tmux sends its own sequences whatever TERM
# says): Home, End, the page and cursor keys and the keypad arrive as their scan codes, raw
# sequences of the usual terminals too; a sequence of no key (or a late answer of the terminal)
# leaves no key at all, and a lone Esc still arrives as Esc.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1

# tmux key name, or "-H" and bytes in hex, then the key text the demo shows
keys=(
  "Home:0 71" "End:0 79" "PPage:0 73" "NPage:0 81" "Up:0 72" "Down:0 80" "Left:0 75"
  "Right:0 77" "IC:0 82" "DC:0 83"
  "KP7:0 71" "KP8:0 72" "KP9:0 73" "KP4:0 75" "KP5:0 76" "KP6:0 77" "KP1:0 79" "KP2:0 80"
  "KP3:0 81" "KP0:0 82" "KP.:0 83" "KPEnter:13" "KP*:42" "KP+:43" "KP-:45" "KP/:47"
  "-H 1b 5b 31 7e:0 71" "-H 1b 5b 37 7e:0 71" "-H 1b 5b 48:0 71" "-H 1b 4f 48:0 71"
  "-H 1b 5b 34 7e:0 79" "-H 1b 5b 38 7e:0 79" "-H 1b 5b 46:0 79" "-H 1b 4f 46:0 79"
  "-H 1b 5b 32 7e:0 82" "-H 1b 5b 33 7e:0 83" "-H 1b 5b 35 7e:0 73" "-H 1b 5b 36 7e:0 81"
  "-H 1b 5b 41:0 72" "-H 1b 5b 42:0 80" "-H 1b 5b 43:0 77" "-H 1b 5b 44:0 75"
  "-H 1b 4f 41:0 72" "-H 1b 4f 42:0 80" "-H 1b 4f 43:0 77" "-H 1b 4f 44:0 75"
  "-H 1b 4f 77:0 71" "-H 1b 4f 71:0 79" "-H 1b 4f 79:0 73" "-H 1b 4f 73:0 81"
  "-H 1b 4f 75:0 76" "-H 1b 5b 45:0 76" "-H 1b 5b 47:0 76" "-H 1b 5b 5a:0 15"
  "Escape:27" "x:120"
)

# Sequences of no key, each followed by x: only the x may arrive. The last three are answers to
# the start-up question come too late (kitty's graphics answer, the largest sixel picture, the
# cell size).
unknown=(
  "1b 5b 39 39 7e" "1b 5b 31 3b 35 41" "1b 5b 32 30 30 7e" "1b 5b 3f 31 3b 32 63" "1b 4f 7a"
  "1b 5f 47 69 3d 33 31 3b 4f 4b 1b 5c" "1b 5b 3f 32 3b 30 3b 31 30 30 30 3b 31 30 30 30 53"
  "1b 5b 36 3b 32 30 3b 39 74"
)

count=0
# send ARGUMENTS TEXT: sends one key and waits until it is the next key the demo read.
send() {
  local text=$1
  shift
  tmux_ send-keys -t test "$@"
  count=$((count + 1))
  wait_for "$(spaced "Keys read: $count")   "
  screen | grep -qF "$(spaced "Key: $text")   " || fail "key $* did not give $text"
}

for term in xterm-256color tmux-256color screen-256color; do
  count=0
  rm -f "$work_dir/status"
  start_pane 80 25 "sh -c 'TERM=$term \"$demo\"; echo \$? >\"$work_dir/status\"'"
  wait_for "$(spaced 'Press a key')"
  for entry in "${keys[@]}"; do
    # shellcheck disable=SC2086 # the key and its bytes are separate words on purpose
    send "${entry##*:}" ${entry%:*}
  done
  for bytes in "${unknown[@]}"; do
    # shellcheck disable=SC2086
    tmux_ send-keys -t test -H $bytes 78
    count=$((count + 1))
    wait_for "$(spaced "Keys read: $count")   "
    screen | grep -qF "$(spaced "Key: 120")   " || fail "TERM=$term: $bytes left a key of its own"
  done
  # Nothing of the swallowed sequences lingers: a lone Esc and a letter after it are two keys.
  send 27 Escape
  send 98 b
  tmux_ send-keys -t test q
  wait_for_file "$work_dir/status"
  [ "$(cat "$work_dir/status")" = 0 ] || fail "TERM=$term: Q did not end the demo with status 0"
  tmux_ kill-session -t test
done
echo "tmux keys test passed"
