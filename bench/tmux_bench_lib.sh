# Shared by the terminal measuring scripts: a private tmux server, a pane running a program
# that records its process id, and bounded waits for screen text. Sourced, not run.
set -euo pipefail

export LANG=C.UTF-8
# No desktop: on one, the programs would open a window instead of playing in the pane.
unset LC_ALL TMUX DISPLAY WAYLAND_DISPLAY
bench_dir=$(mktemp -d)
bench_socket="h3bench_$$"
printf '%s\n' 'set -g default-terminal tmux-256color' 'set -g remain-on-exit on' 'set -s exit-empty off' \
  >"$bench_dir/tmux.conf"

btmux() { tmux -u -L "$bench_socket" -f "$bench_dir/tmux.conf" "$@"; }

bench_cleanup() {
  btmux kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$bench_socket"
  rm -rf "$bench_dir"
}
trap bench_cleanup EXIT

die() {
  echo "$0: $*" >&2
  btmux capture-pane -p -t bench >&2 2>/dev/null || true
  exit 1
}

# start_program PROGRAM: runs PROGRAM in an 80 x 25 pane, from a scratch folder for its files.
start_program() {
  local program
  program=$(realpath "$1")
  mkdir -p "$bench_dir/files"
  btmux new-session -d -s bench -x 80 -y 25 -c "$bench_dir/files" -e LANG=C.UTF-8 \
    "sh -c 'echo \$\$ >\"$bench_dir/pid\"; exec \"$program\"'"
  local i
  for ((i = 0; i < 200; i++)); do
    [ -s "$bench_dir/pid" ] && break
    sleep 0.05
  done
  [ -s "$bench_dir/pid" ] || die "the program did not start"
  program_pid=$(cat "$bench_dir/pid")
}

# pane_shows TEXT: whether the screen holds TEXT, blanks between characters removed (a
# 40-column screen doubles every cell).
pane_shows() { btmux capture-pane -p -t bench 2>/dev/null | sed 's/ //g' | grep -qF -- "${1// /}"; }

# wait_for_text TEXT [SECONDS]
wait_for_text() {
  local text=$1 limit=${2:-30} i
  for ((i = 0; i < limit * 10; i++)); do
    pane_shows "$text" && return 0
    sleep 0.1
  done
  die "the screen never showed: $text"
}

# cpu_ticks PID: user plus system time of the process in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# default_program BUILD_DIR: gorvane when it is built, otherwise the terminal demo.
default_program() {
  if [ -x "$1/bin/gorvane" ]; then
    echo "$1/bin/gorvane"
  elif [ -x "$1/tests/terminal/terminal_demo" ]; then
    echo "$1/tests/terminal/terminal_demo"
  else
    die "build gorvane or terminal_demo in $1 first"
  fi
}
