#!/usr/bin/env bash
# Sound through SDL's disk driver (the samples go to a file): a tone sounds, F9 mutes and
# unmutes it without the game seeing the key, and --mute starts muted with no sound device at
# all until F9.
source "$(dirname "$0")/tmux_lib.sh"
demo=$1
audio="$work_dir/audio.raw"

size_of() { if [ -e "$audio" ]; then stat -c %s "$audio"; else echo 0; fi; }

# tone_heard: plays the demo's tone (key S, about half a second) and tells whether any sample
# of the next 0.83 s of output is not zero. The device writes all the time (silence when
# nothing plays), so the next call starts after this tone has ended.
tone_heard() {
  local from window=80000
  from=$(size_of)
  tmux_ send-keys -t test s
  written() { [ "$(size_of)" -ge $((from + window)) ]; }
  until_true 60 written || fail "the sound device wrote less than $window bytes in 60 s"
  tail -c +$((from + 1)) "$audio" | head -c "$window" | od -An -v -tx1 | tr -d ' \n' |
    grep -q '[^0]'
}

run_demo() {
  rm -f "$audio" "$work_dir/pid"
  start_pane 80 25 "sh -c 'echo \$\$ >\"$work_dir/pid\"; exec env SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE=\"$audio\" \"$demo\" $*'"
  wait_for "$(spaced 'Press a key')"
  wait_for_file "$work_dir/pid"
}

run_demo
tone_heard || fail "the tone was silent"
[ "$(ls "/proc/$(cat "$work_dir/pid")/task" | wc -l)" -gt 1 ] || fail "no thread plays the sound"
tmux_ send-keys -t test F9
tone_heard && fail "the tone sounded after F9"
tmux_ send-keys -t test F9
tone_heard || fail "the tone stayed silent after a second F9"
screen | grep -qF "$(spaced 'Key: 0 67')" && fail "F9 reached the game"
tmux_ kill-session -t test

# Muted, the tone wants no device: once the demo has shown a later key, it has waited since the
# tone was queued, where a device would have begun to open (on a thread of its own), so it runs
# on its one thread and has made no sound file.
run_demo --mute
tmux_ send-keys -t test s
wait_for "$(spaced 'Key: 115')"
tmux_ send-keys -t test x
wait_for "$(spaced 'Key: 120')"
threads=$(ls "/proc/$(cat "$work_dir/pid")/task" | wc -l)
[ "$threads" = 1 ] || fail "--mute started $((threads - 1)) more threads for a tone"
[ -e "$audio" ] && fail "--mute opened a sound device for a tone"
tmux_ send-keys -t test F9
tone_heard || fail "F9 did not unmute a --mute start"
echo "tmux sound test passed"
