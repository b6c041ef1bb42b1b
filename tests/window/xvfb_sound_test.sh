#!/usr/bin/env bash
# Sound from the window through SDL's disk driver (the samples go to a file): a known tune's
# notes sound at the pitches, onsets and lengths of the headless tone log, within one device
# buffer; F9 silences the next tune and a second F9 brings the sound back.
source "$(dirname "$0")/xvfb_lib.sh"
audio="$work_dir/audio.raw"
rate=48000  # what the tone output asks of the device; the disk driver takes it as it is

size_of() { if [ -e "$audio" ]; then stat -c %s "$audio"; else echo 0; fi; }

# after_seconds S: waits until the device has written S more seconds of samples.
after_seconds() {
  local wanted i
  wanted=$(($(size_of) + $1 * rate * 2))
  for ((i = 0; i < 1200; i++)); do
    [ "$(size_of)" -ge "$wanted" ] && return 0
    sleep 0.05
  done
  fail "the sound device wrote less than $1 s of samples in 60 s"
}

# heard_since BYTE: whether any sample after that byte of the output is not zero.
heard_since() { tail -c +$(($1 + 1)) "$audio" | od -An -v -tx1 | tr -d ' \n' | grep -q '[^0]'; }

printf '%s\n' m >"$work_dir/keys"
"$demo" --headless --keys "$work_dir/keys" --tones "$work_dir/tones" 2>/dev/null || true
[ "$(wc -l <"$work_dir/tones")" -gt 5 ] || fail "the headless run logged no tune"

start_display
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" start_window "$demo"
after_seconds 1
from=$(size_of)
press m
after_seconds 3
tail -c +$((from + 1)) "$audio" >"$work_dir/tune.raw"
"$probe" sound "$work_dir/tune.raw" "$work_dir/tones" "$rate" ||
  fail "the tune heard differs from the tone log"

press F9
from=$(size_of)
press m
after_seconds 3
heard_since "$from" && fail "a tune sounded after F9"
press F9
from=$(size_of)
press m
after_seconds 3
heard_since "$from" || fail "the sound stayed off after a second F9"
"$probe" close "$window_id"
ended_with 0
echo "xvfb sound test passed"
