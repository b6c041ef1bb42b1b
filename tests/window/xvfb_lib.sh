# Helpers for the window tests: a private Xvfb display (a free number picked by the server) with
# a small window manager, a program run in a window from a scratch folder, real keys typed with
# xdotool, F12 pictures, and the headless dumps to compare them with. Sourced by the
# xvfb_*_test.sh scripts, whose arguments are: DEMO GORVANE PROBE PICTURE_FOLDER PELLORAN.
# Every wait is for a state (a file, a window, a size, a picture), polled up to a generous limit
# (60 s by default) that only a broken program reaches, however busy the machine.
set -euo pipefail

demo=$(realpath "$1")
gorvane=$(realpath "$2")
probe=$(realpath "$3")
pictures=$(realpath -m "$4")  # the last pictures of each check stay here for a person to look at
pelloran=$(realpath "$5")
work_dir=$(mktemp -d)
run_dir="$work_dir/run"
mkdir -p "$run_dir" "$pictures"
rm -f "$pictures"/*.png
unset WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_AUDIODRIVER

xvfb_pid=
wm_pid=
program_pid=

cleanup() {
  local pid
  for pid in "$program_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work_dir"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$run_dir/stderr" ] && { echo "--- the program's standard error ---" >&2; cat "$run_dir/stderr" >&2; }
  echo "(pictures in $pictures)" >&2
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/until_true.sh"

# start_display [WIDTH HEIGHT [bare]]: Xvfb (1920 x 1080 by default) and evilwm, or no window
# manager at all with "bare"; exports DISPLAY.
start_display() {
  local width=${1:-1920} height=${2:-1080} bare=${3:-}
  Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work_dir/display" \
    2>"$work_dir/xvfb.log" &
  xvfb_pid=$!
  until_true 60 test -s "$work_dir/display" ||
    { cat "$work_dir/xvfb.log" >&2; fail "Xvfb did not say its display number within 60 s"; }
  export DISPLAY=":$(head -n 1 "$work_dir/display")"
  [ "$bare" = bare ] && return 0
  evilwm -fn fixed >"$work_dir/wm.log" 2>&1 &
  wm_pid=$!
  "$probe" wait-wm || fail "the window manager did not start within 60 s"
}

# start_window PROGRAM [OPTIONS...]: runs PROGRAM --window in the scratch folder; sets window_id.
start_window() {
  local program=$1 i
  shift
  rm -f "$run_dir/status" "$run_dir/stderr"
  (cd "$run_dir" && exec "$program" --window "$@" 2>"$run_dir/stderr" </dev/null) &
  program_pid=$!
  program_name=$(basename "$program")
  window_id=
  for ((i = 0; i < 1200; i++)); do
    window_id=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window_id" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "$(basename "$program") ended without a window"
    sleep 0.05
  done
  [ -n "$window_id" ] || fail "no window appeared for $(basename "$program") within 60 s"
  xdotool mousemove --window "$window_id" 20 20 windowfocus --sync "$window_id"
}

# press KEY...: key presses (xdotool key names) through the X server's own input, as a keyboard
# makes them, into the window, once it has the focus (a window manager gives it back a moment
# after a change to fullscreen; a key typed before would go elsewhere).
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window_id" ]; }
# A window manager busy at the window's start may never hand it the focus asked for then: ask
# again now and then while waiting (a window that had the focus and lost it pauses, which the
# pictures would show).
focus_asked=0
has_focus_asking() {
  has_focus && return 0
  if ((SECONDS - focus_asked >= 2)); then
    focus_asked=$SECONDS
    xdotool mousemove --window "$window_id" 20 20 windowfocus "$window_id" 2>/dev/null || true
  fi
  return 1
}
press() {
  until_true 60 has_focus_asking || fail "the window did not have the keyboard focus within 60 s"
  xdotool key --clearmodifiers --delay 40 "$@"
}

# ended_with STATUS [SECONDS]: the program ends within SECONDS (60) with STATUS.
ended_with() {
  local wanted=$1 limit=${2:-60} status
  until_true "$limit" program_gone || fail "$program_name did not end within $limit s"
  status=0
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" = "$wanted" ] || fail "$program_name ended with status $status, not $wanted"
}

program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }

# window_size: "WIDTH HEIGHT" of the window as the X server has it.
window_size() {
  xdotool getwindowgeometry "$window_id" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

# wait_for_size "WIDTH HEIGHT" [SECONDS]
wait_for_size() {
  local wanted=$1 limit=${2:-60}
  sized() { [ "$(window_size)" = "$wanted" ]; }
  until_true "$limit" sized || fail "the window is $(window_size), not $wanted, after $limit s"
}

# title_is TEXT [SECONDS]: the window's title becomes TEXT.
title_is() {
  local wanted=$1 limit=${2:-60}
  titled() { [ "$(xdotool getwindowname "$window_id")" = "$wanted" ]; }
  until_true "$limit" titled ||
    fail "the title is \"$(xdotool getwindowname "$window_id")\", not \"$wanted\", after $limit s"
}

shot_count=0
# screenshot NAME: presses F12, waits for the new picture and moves it to $pictures/NAME.png.
screenshot() {
  local name=$1 file=
  rm -f "$run_dir"/*.png
  press F12
  saved() {
    file=$(find "$run_dir" -maxdepth 1 -name '*.png' | head -n 1)
    [ -n "$file" ]
  }
  until_true 60 saved || fail "F12 saved no picture within 60 s"
  # The program writes a temporary and renames it over the name: the name is the whole file.
  mv "$file" "$pictures/$name.png"
  shot_count=$((shot_count + 1))
}

# headless PROGRAM NAME KEYS...: the 640 x 350 picture of the state PROGRAM reaches headless with
# those key-script tokens, in $pictures/NAME.png; from the virtual time $start when it is set.
headless() {
  local program=$1 name=$2 status=0
  shift 2
  printf '%s\n' "$@" >"$work_dir/keys"
  mkdir -p "$work_dir/headless"
  "$program" --headless ${start:+--start "$start"} --keys "$work_dir/keys" \
    --png "$pictures/$name.png" --dir "$work_dir/headless" 2>/dev/null || status=$?
  [ "$status" = 3 ] || fail "the headless run for $name ended with $status, not at a key wait"
}

# wait_for_picture FRAME [SECONDS]: F12 pictures until one equals $pictures/FRAME.png (scaled
# back), at most SECONDS (60). A picture taken in the other phase of a blink differs and is
# simply followed by the next one.
wait_for_picture() {
  local frame=$1 limit=${2:-60} began=$SECONDS verdict
  for (( ; ; )); do
    screenshot "$frame.window"
    verdict=$("$probe" picture "$pictures/$frame.window.png" "$pictures/$frame.png" || true)
    [ "$verdict" = same ] && return 0
    ((SECONDS - began < limit)) || fail "the window never showed $frame in $limit s: $verdict"
  done
}

# wait_for_capture FRAME NAME [SECONDS]: captures of the whole window, as the X server holds it,
# until one shows $pictures/FRAME.png as the window must: centred between black bars; at most
# SECONDS (60).
wait_for_capture() {
  local frame=$1 name=$2 limit=${3:-60} began=$SECONDS verdict
  for (( ; ; )); do
    "$probe" capture "$window_id" "$pictures/$name.png"
    verdict=$("$probe" window "$pictures/$name.png" "$pictures/$frame.png" || true)
    [[ $verdict == *": same" ]] && return 0
    ((SECONDS - began < limit)) || fail "the window does not show $frame in $limit s: $verdict"
  done
}

# difference_boxes: the boxes of the "differs" verdicts read on standard input, as X0 Y0 X1 Y1.
difference_boxes() {
  sed -n 's/^\(.*: \)\{0,1\}differs: .* in \([0-9]*\),\([0-9]*\)-\([0-9]*\),\([0-9]*\)$/\2 \3 \4 \5/p'
}

# pictures_until FRAME DONE ALLOWED: F12 pictures against FRAME until the function DONE holds
# for the verdicts so far (in $seen, one a line), at most 60 s; false when it never did or when
# a picture differs beyond what the function ALLOWED accepts of its box (x0 y0 x1 y1).
pictures_until() {
  local frame=$1 done=$2 allowed=$3 began=$SECONDS verdict x0 y0 x1 y1
  seen=
  for (( ; ; )); do
    screenshot "$frame.seen"
    verdict=$("$probe" picture "$pictures/$frame.seen.png" "$pictures/$frame.png" || true)
    seen+="$verdict"$'\n'
    if [[ $verdict != same ]]; then
      read -r x0 y0 x1 y1 < <(difference_boxes <<<"$verdict") || return 1
      "$allowed" || return 1
    fi
    "$done" && return 0
    ((SECONDS - began < 60)) || return 1
  done
}
