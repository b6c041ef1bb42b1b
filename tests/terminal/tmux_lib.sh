# Helpers for the tmux tests: a private tmux server per test, panes of a chosen size, and
# bounded waits for screen content. Sourced by the tmux_*_test.sh scripts.
set -euo pipefail

export LANG=C.UTF-8
# No desktop: on one, the programs would open a window instead of playing in the pane.
unset LC_ALL TMUX DISPLAY WAYLAND_DISPLAY
work_dir=$(mktemp -d)
socket="h3test_$$_${RANDOM}"

printf '%s\n' 'set -g remain-on-exit on' 'set -g default-terminal tmux-256color' 'set -s exit-empty off' \
  >"$work_dir/tmux.conf"
tmux_() { tmux -u -L "$socket" -f "$work_dir/tmux.conf" "$@"; }

cleanup() {
  tmux_ kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  rm -rf "$work_dir"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux_ capture-pane -p -t test >&2 2>/dev/null || true
  exit 1
}

# start_pane COLUMNS ROWS COMMAND: a detached session "test" running COMMAND.
start_pane() {
  local columns=$1 rows=$2 command=$3
  tmux_ new-session -d -s test -x "$columns" -y "$rows" -e LANG=C.UTF-8 \
    -e TERM=tmux-256color "$command"
}

screen() { tmux_ capture-pane -p -t test; }

# wait_for TEXT [SECONDS]: until the pane shows TEXT (fixed string), at most SECONDS (10).
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  fail "the screen never showed: $text"
}

# wait_for_gone TEXT [SECONDS]: until the pane no longer shows TEXT.
wait_for_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if ! screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  fail "the screen kept showing: $text"
}

# wait_for_file FILE [SECONDS]: until FILE exists and is not empty.
wait_for_file() {
  local file=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if [ -s "$file" ]; then return 0; fi
    sleep 0.05
  done
  fail "$file never appeared"
}

# spaced TEXT: TEXT as a 40-column screen shows it, each character followed by a blank.
spaced() { sed 's/./& /g; s/ $//' <<<"$1"; }

# A wrapper run in the pane: records the terminal settings before and after the program, the
# program's process id, its exit status and its standard error.
write_wrapper() {
  local program=$1
  cat >"$work_dir/run.sh" <<WRAPPER
trap 'true' INT TERM HUP QUIT
ulimit -c 0
stty -g >"$work_dir/stty_before"
sh -c 'echo \$\$ >"$work_dir/pid"; exec "$program" 2>"$work_dir/stderr"'
echo \$? >"$work_dir/status"
stty -g >"$work_dir/stty_after"
exec sleep 600
WRAPPER
}
