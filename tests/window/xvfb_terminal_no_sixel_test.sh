#!/usr/bin/env bash
# Terminals that must not receive sixel graphics, each with pelloran's output recorded by
# script(1) up to the first board: xterm in its default profile (symbols, in 256 colours), kitty (its own
# graphics protocol, never sixel text) and tmux inside a sixel terminal (xterm -ti vt340), with
# its own TERM, with TERM=xterm-256color, and with TMUX unset and that TERM, so that the question
# goes out and tmux's own answers decide.
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/terminal_pixels_lib.sh"
start_display 1600 1000
typescript=$run_dir/typescript
printf 'set -g set-titles on\nset -g set-titles-string "#T"\nset -g status off\n' \
  >"$work_dir/tmux.conf"

output_has() { grep -qaP -- "$1" "$typescript" 2>/dev/null; }
started() { output_has '\x1b\[\?1049h'; }

# scripted NAME TERMINAL... -- [INNER...]: pelloran under script(1), in INNER (a command line
# that runs the rest, such as tmux) in TERMINAL, up to the board.
scripted() {
  local name=$1 words=() inner=()
  shift
  while [ "$1" != -- ]; do
    words+=("$1")
    shift
  done
  shift
  inner=("$@")
  rm -f "$typescript" "$rec"
  local game="cd '$run_dir' && exec script -qfec \"'$pelloran' --terminal --mute --record '$rec'\" '$typescript'"
  "${words[@]}" "${inner[@]}" sh -c "$game" >"$work_dir/terminal.log" 2>&1 &
  terminal_pid=$!
  program_pid=$terminal_pid
  program_name=$name
  window_id=
  find_window() {
    window_id=$(xdotool search --onlyvisible --pid "$terminal_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window_id" ]
  }
  until_true 60 find_window || fail "no window appeared for $name within 60 s"
  xdotool mousemove --window "$window_id" 20 20 windowfocus "$window_id" 2>/dev/null || true
  until_true 60 started || fail "$name: pelloran did not start within 60 s"
  type_keys "${SetUpKeys[@]}"
  board_drawn() { output_has 'for row'; }
  until_true 60 board_drawn || fail "$name: the board's status row never came"
  if output_has '\x1bP[0-9;]*q'; then fail "$name received sixel graphics"; fi
}

scripted "xterm" xterm -tn xterm-256color -fa "" -fn fixed -geometry 120x40 -e --
if output_has '\x1b_G[^\x1b]*a=T'; then fail "the default xterm received kitty graphics"; fi
end_game

scripted "kitty" kitty --config NONE -o remember_window_size=no -o initial_window_width=1000 \
  -o initial_window_height=760 --
# The picture leaves right after the frame's text, so it may land a moment after the status row.
kitty_picture() { output_has '\x1b_Ga=T'; }
until_true 30 kitty_picture || fail "kitty received no picture of its own protocol"
end_game

vt340=(xterm -ti vt340 -fa "" -fn fixed -geometry 120x40 -e)
tmux_in_vt340=(tmux -L "pixels$$" -f "$work_dir/tmux.conf" new-session)
scripted "tmux" "${vt340[@]}" -- "${tmux_in_vt340[@]}"
end_game
scripted "tmux, TERM=xterm-256color" "${vt340[@]}" -- "${tmux_in_vt340[@]}" \
  env TERM=xterm-256color
end_game
scripted "tmux, TMUX unset" "${vt340[@]}" -- "${tmux_in_vt340[@]}" env -u TMUX TERM=xterm-256color
output_has '\x1b\[c' || fail "with TMUX unset the terminal was not asked"
end_game
tmux -L "pixels$$" kill-server 2>/dev/null || true
echo "pass"
