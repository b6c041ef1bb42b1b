#!/usr/bin/env bash
# The terminal figures of gorvane, measured on a pseudo-terminal of 80 x 25 by bench/pty_run:
#   startup_ms      start to the first screen of the title (sound on), over RUNS runs
#   rss_mute_kb     peak resident memory at the sound question with --mute
#   rss_sound_kb    the same with sound, on SDL's disk driver (a device that always exists)
#   idle_wakeups    wake-ups a second (context switches of all threads) over 10 s at the
#                   sound question with --mute; idle_wakeups_sound: with sound, 2 s after the title
#   idle_cpu_pct    CPU time at that prompt (--mute) as a share of one core
#   play_*          a round with ten opponents, 20 s of play after its set-up: bytes per frame
#                   (average and largest), frames, CPU share, and how late each frame comes
#                   after the clock tick it belongs to (p50, p99, max in ms)
#   play_ideal_avg  the same frames' bytes from the simple diff encoder (bench/frames), average;
#                   play_bytes_ratio: all the frames' bytes over the encoder's;
#                   play_frame_ratio: each frame's bytes over the encoder's (min, median, max)
#   play_gap_late_ms  the gaps between frames against whole clock ticks (p50, p99, max in ms);
#                   play_doubled_ticks, play_skipped_ticks, play_frames_short (frames missing
#                   against the slowest pace)
#   writes_per_frame  write() calls to the terminal a frame during play (a run under strace)
# Prints one "name value" line a figure. Usage: bench/terminal_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../build/release}" && pwd)
runs=${2:-11}
program=$build_dir/bin/gorvane
pty_run=${PTY_RUN:-$build_dir/bench/pty_run}
frame_ideal=${FRAME_IDEAL:-$build_dir/bench/frames/frame_ideal}
[ -x "$program" ] && [ -x "$pty_run" ] && [ -x "$frame_ideal" ] ||
  { echo "$0: build gorvane, pty_run and frame_ideal first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# median/min/max of the numbers on standard input
spread() { sort -g | awk '{v[NR]=$1} END {printf "%s %s %s\n", v[1], v[int((NR+1)/2)], v[NR]}'; }
# percentiles NAME: "NAME p50 p99 max" of the numbers on standard input, to two places
percentiles() {
  sort -g | awk -v n="$1" '{v[NR]=$1} END {
    printf "%s %.2f %.2f %.2f\n", n, v[int(NR*0.5+0.5)], v[int(NR*0.99+0.5)], v[NR] }'
}

for ((i = 0; i < runs; i++)); do
  printf 'first ┌\nend\n' | "$pty_run" -- "$program" | awk '/first_screen_ms/ {print $2}'
done | spread | awk '{print "startup_ms", $1, $2, $3}'

# into_the_round: the answers from the sound question (no) to the round, then 3.5 s of it.
into_the_round() {
  echo "send n"
  echo "text to read the rules"
  echo "send n"
  echo "text Are you ready"
  echo "send y"
  echo "text ENERGY"
  echo "sleep 3.5"
}

# With --mute: memory and idling at the first question, then a round of play.
{
  echo "text sound connected (Y/n)?"
  echo "sleep 1"
  echo "stats idle_start"
  echo "sleep 10"
  echo "stats idle_end"
  into_the_round
  echo "stats play_start"
  echo "log on"
  echo "sleep 20"
  echo "log off"
  echo "stats play_end"
  echo "end"
} | "$pty_run" -r mute.raw -- "$program" --mute >mute.log
awk '
  $1 == "stats" { rss[$2] = $4; cpu[$2] = $5; sw[$2] = $6 }
  $1 == "frame" { n++; bytes += $3; if ($3 > most) most = $3
                  late = ($2 - int($2 * 18.2) / 18.2) * 1000; print late > "late.txt" }
  END {
    print "rss_mute_kb", rss["idle_start"]
    printf "idle_wakeups %.1f\n", (sw["idle_end"] - sw["idle_start"]) / 10
    printf "idle_cpu_pct %.3f\n", (cpu["idle_end"] - cpu["idle_start"]) / 1e9 / 10 * 100
    printf "play_cpu_pct %.3f\n", (cpu["play_end"] - cpu["play_start"]) / 1e9 / 20 * 100
    print "play_frames", n
    printf "play_bytes_avg %.0f\n", n ? bytes / n : 0
    print "play_bytes_max", most + 0
  }' mute.log
# The play frames against the simple encoder of the same screens.
awk '$1 == "frame" { print NR, $4, $4 + $3 }' mute.log | "$frame_ideal" mute.raw >ideal.txt
awk '{ n++; bytes += $2; ideal += $3; if ($3 > 0) print $2 / $3 > "ratios.txt" }
  END {
    if (!n || !ideal) { print "terminal_figures: no play frames to weigh" > "/dev/stderr"; exit 1 }
    printf "play_ideal_avg %.0f\n", ideal / n
    printf "play_bytes_ratio %.3f\n", bytes / ideal
  }' ideal.txt
sort -g ratios.txt | awk '{v[NR]=$1} END {
  printf "play_frame_ratio %.3f %.3f %.3f\n", v[1], v[int((NR+1)/2)], v[NR] }'
percentiles play_late_ms <late.txt
# The gaps between frames against the clock's pace: each gap should be a whole number of
# 1/18.2 s ticks; how far it is from the nearest whole number is its lateness (a frame a whole
# tick late moves its gap by a tick and the next one back, and shows as a skipped tick and a
# doubled one). Doubled: two frames on one tick. Skipped: a gap of more than the slowest pace,
# a plain arena tick of 8 clock ticks.
awk '$1 == "frame" { t[++n] = $2 }
  END {
    for (i = 2; i <= n; i++) {
      g = (t[i] - t[i - 1]) * 18.2; k = int(g + 0.5)
      d = (g - k) / 18.2 * 1000; if (d < 0) d = -d
      print d > "gaps.txt"
      if (k == 0) doubled++
      if (k > 8) skipped++
    }
    print "play_doubled_ticks", doubled + 0
    print "play_skipped_ticks", skipped + 0
    # At the slowest pace, 20 s hold 45 frames; fewer means frames went undrawn.
    print "play_frames_short", (n >= int(20 * 18.2 / 8) ? 0 : int(20 * 18.2 / 8) - n)
  }' mute.log
percentiles play_gap_late_ms <gaps.txt

# With sound on a device that always exists: memory, and idling once the title's tones are over.
{
  echo "text sound connected (Y/n)?"
  echo "stats prompt"
  echo "sleep 2"
  echo "stats idle_start"
  echo "sleep 10"
  echo "stats idle_end"
  echo "end"
} | SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$pty_run" -- "$program" >sound.log
awk '
  $1 == "stats" { rss[$2] = $4; sw[$2] = $6 }
  END {
    print "rss_sound_kb", rss["idle_end"]
    printf "idle_wakeups_sound %.1f\n", (sw["idle_end"] - sw["idle_start"]) / 10
  }' sound.log

# write() calls a frame during play (with --mute), counted by strace in a run of its own (strace
# slows the program, so the other figures come from the runs above): every write to the terminal
# between the log's first and last frame, over the frames of that span.
command -v strace >/dev/null || { echo "$0: strace is needed to count write calls" >&2; exit 1; }
{
  echo "text sound connected (Y/n)?"
  into_the_round
  echo "log on"
  echo "sleep 10"
  echo "log off"
  echo "end"
} | "$pty_run" -- strace -f -tt -e trace=write -o "$work/writes.strace" "$program" --mute >writes.log
awk '
  FNR == NR { if ($1 == "frame") { if (!n++) first = $2; last = $2 }; next }
  $3 ~ /^write\(1,/ { split($2, t, ":"); s = t[1] * 3600 + t[2] * 60 + t[3]
                     if (s >= first - 0.001 && s <= last + 0.001) w++ }
  END {
    if (n < 2) { print "writes_per_frame nan"; exit }
    printf "writes_per_frame %.2f\n", w / n }' writes.log "$work/writes.strace"
