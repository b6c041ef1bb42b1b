# Helpers for the tests of pelloran's pictures in terminals under Xvfb: a terminal started on
# the game (recording it), keys typed once the game is there, and the terminal window's board
# compared with the headless replay of the recording so far. Sourced after xvfb_lib.sh; the
# sixth argument is picture_probe.
picture_probe=$(realpath "$6")
export LIBGL_ALWAYS_SOFTWARE=1  # kitty draws with OpenGL: Mesa's software renderer under Xvfb
rec=$run_dir/game.rec
terminal_pid=

# start_terminal TERMINAL... -- GAME-OPTIONS...: TERMINAL's command line runs pelloran (and its
# options) in the scratch folder; waits for the game's title, set once it has asked the terminal
# its question and opened.
start_terminal() {
  local words=() i
  while [ "$1" != -- ]; do
    words+=("$1")
    shift
  done
  shift
  local game="cd '$run_dir' && exec '$pelloran' --terminal --mute --record '$rec' $* 2>'$run_dir/stderr'"
  rm -f "$rec" "$run_dir/stderr"
  "${words[@]}" sh -c "$game" >"$work_dir/terminal.log" 2>&1 &
  terminal_pid=$!
  program_pid=$terminal_pid
  program_name=${words[0]}
  window_id=
  for ((i = 0; i < 1200; i++)); do
    window_id=$(xdotool search --onlyvisible --pid "$terminal_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window_id" ] && break
    kill -0 "$terminal_pid" 2>/dev/null || fail "${words[0]} ended without a window"
    sleep 0.05
  done
  [ -n "$window_id" ] || fail "no window appeared for ${words[0]} within 60 s"
  xdotool mousemove --window "$window_id" 20 20 windowfocus "$window_id" 2>/dev/null || true
  title_is "pelloran (sound off)"
}

keys_taken() { grep -c ' key ' "$rec" 2>/dev/null || true; }

# type_keys KEY...: each key once the one before it was taken by the game (it is in the
# recording, which is flushed at every key).
type_keys() {
  local key count
  for key in "$@"; do
    count=$(keys_taken)
    press "$key"
    taken() { (($(keys_taken) > count)); }
    until_true 60 taken || fail "the game did not take the key $key within 60 s"
  done
}

# The game's screens reach the recording at its next key: an x, which the board's prompt passes
# over, flushes them. The replay of what is recorded then ends on the screen the game shows.
replay_shown() {
  local name=$1
  type_keys x
  cp "$rec" "$work_dir/so_far.rec"
  "$pelloran" --headless --replay "$work_dir/so_far.rec" --png "$pictures/$name.png" \
    2>/dev/null || return 1
  "$probe" capture "$window_id" "$pictures/$name.window.png" || return 1
  verdict=$("$picture_probe" "$pictures/$name.window.png" "$pictures/$name.png") || return 1
  [[ $verdict == "$wanted_verdict"* ]]
}

# board_shows NAME [VERDICT]: until the terminal's board equals the headless one, pixel for
# pixel, at most 60 s (the computer's turn may still be under way); with VERDICT, until the
# probe's verdict also starts so (a resized terminal shows the old picture until it has redrawn).
board_shows() {
  local name=$1
  wanted_verdict=${2:-same}
  verdict=
  until_true 60 replay_shown "$name" ||
    fail "$program_name never showed $name ($wanted_verdict) in 60 s: $verdict"
  echo "$program_name: $name $verdict"
}

# pause_and_resume NAME: F1 shows the key card, which hides the board shown last (NAME), and a
# key after it brings the board back whole.
pause_and_resume() {
  local name=$1
  press F1
  card_shown() {
    "$probe" capture "$window_id" "$pictures/$name.paused.png" &&
      ! "$picture_probe" "$pictures/$name.paused.png" "$pictures/$name.png" >/dev/null
  }
  until_true 60 card_shown || fail "$program_name: the key card never covered the board"
  press space
  board_shows "$name.resumed"
}

# end_game: Ctrl+C, and the terminal closes with the game.
end_game() {
  press ctrl+c
  gone() { ! kill -0 "$terminal_pid" 2>/dev/null; }
  until_true 60 gone || fail "$program_name did not close after Ctrl+C"
  wait "$terminal_pid" 2>/dev/null || true
  program_pid=
  terminal_pid=
}

# The set-up answered: one ball to win, no sound, "Ann" alone with the computer, names right.
SetUpKeys=(1 n A n n Return Return y y)
