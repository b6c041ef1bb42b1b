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
# Prints one "name value" line a figure. Usage: bench/terminal_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../build/release}" && pwd)
runs=${2:-11}
program=$build_dir/bin/gorvane
pty_run=${PTY_RUN:-$build_dir/bench/pty_run}
[ -x "$program" ] && [ -x "$pty_run" ] || { echo "$0: build gorvane and pty_run first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# median/min/max of the numbers on standard input
spread() { sort -g | awk '{v[NR]=$1} END {printf "%s %s %s\n", v[1], v[int((NR+1)/2)], v[NR]}'; }

for ((i = 0; i < runs; i++)); do
  printf 'first ┌\nend\n' | "$pty_run" -- "$program" | awk '/first_screen_ms/ {print $2}'
done | spread | awk '{print "startup_ms", $1, $2, $3}'

# With --mute: memory and idling at the first question, then a round of play.
{
  echo "text sound connected (Y/n)?"
  echo "sleep 1"
  echo "stats idle_start"
  echo "sleep 10"
  echo "stats idle_end"
  echo "send n"
  echo "text to read the rules"
  echo "send n"
  echo "text Are you ready"
  echo "send y"
  echo "text ENERGY"
  echo "sleep 3.5"
  echo "stats play_start"
  echo "log on"
  echo "sleep 20"
  echo "log off"
  echo "stats play_end"
  echo "end"
} | "$pty_run" -- "$program" --mute >mute.log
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
sort -g late.txt | awk '{v[NR]=$1} END {
  printf "play_late_ms %.2f %.2f %.2f\n", v[int(NR*0.5+0.5)], v[int(NR*0.99+0.5)], v[NR] }'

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
