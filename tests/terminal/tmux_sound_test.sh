#!/usr/bin/env bash
# Sound through SDL's disk driver (the samples go to a file): a tone sounds, F9 mutes and
# unmutes it without the game seeing the key, and --mute starts muted with no sound device at
# all until F9. The checks are made while the demo's minute-long tone (key L) sounds, so that
# the device stays open through them however slowly it opened.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1
audio="$work_dir/audio.raw"
window=80000  # bytes: 0.83 s of the device's samples
buffers=8192  # bytes: more than the device holds rendered ahead of what it has written

size_of() { if [ -e "$audio" ]; then stat -c %s "$audio"; else echo 0; fi; }
threads() { ls "/proc/$(cat "$work_dir/pid")/task" | wc -l; }

# heard_since BYTE: whether any sample of the file after that byte is not zero.
heard_since() { tail -c +$(($1 + 1)) "$audio" | od -An -v -tx1 | tr -d ' \n' | grep -q '[^0]'; }

# next_window_heard: waits for the device to write a window of samples past the buffers it
# holds from now, and tells whether any of them is not zero.
next_window_heard() {
  local from
  from=$(($(size_of) + buffers))
  written() { [ "$(size_of)" -ge $((from + window)) ]; }
  until_true 60 written || fail "the sound device wrote less than $window bytes in 60 s"
  tail -c +$((from + 1)) "$audio" | head -c "$window" | od -An -v -tx1 | tr -d ' \n' |
    grep -q '[^0]'
}

# game_key KEY: sends a key for the demo and waits until it shows that it has read it.
keys_read=0
game_key() {
  tmux_ send-keys -t test "$1"
  keys_read=$((keys_read + 1))
  wait_for "$(spaced "Keys read: $keys_read")   "
}

# host_key KEY: the host's own key, then x for the demo: once the demo has read the x, the host
# has taken KEY before it.
host_key() {
  tmux_ send-keys -t test "$1"
  game_key x
}

run_demo() {
  rm -f "$audio" "$work_dir/pid"
  keys_read=0
  start_pane 80 25 "sh -c 'echo \$\$ >\"$work_dir/pid\"; exec env SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE=\"$audio\" \"$demo\" $*'"
  wait_for "$(spaced 'Press a key')"
  wait_for_file "$work_dir/pid"
}

run_demo
game_key l
sounding() { [ -e "$audio" ] && heard_since 0; }
until_true 60 sounding || fail "the tone was not heard in 60 s"
[ "$(threads)" -gt 1 ] || fail "no thread plays the sound"
host_key F9
next_window_heard && fail "the tone sounded after F9"
host_key F9
next_window_heard || fail "the tone stayed silent after a second F9"
screen | grep -qF "$(spaced 'Key: 0 67')" && fail "F9 reached the game"
tmux_ kill-session -t test

# Muted, the tone wants no device: once the demo has shown a later key, it has waited since the
# tone was queued, where a device would have begun to open (on a thread of its own), so it runs
# on its one thread and has made no sound file.
run_demo --mute
game_key s
game_key x
[ "$(threads)" = 1 ] || fail "--mute started $(($(threads) - 1)) more threads for a tone"
[ -e "$audio" ] && fail "--mute opened a sound device for a tone"
host_key F9
game_key l
until_true 60 sounding || fail "F9 did not unmute a --mute start in 60 s"
echo "tmux sound test passed"
