# Helpers for the tmux tests: a private tmux server per test, panes of a chosen size, and
# bounded waits for screen content. Sourced by the tmux_*_test.sh scripts. Every wait is for a
# state (a text on the screen, a file), polled up to a generous limit (60 s by default) that
# only a broken program reaches, however busy the machine.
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

source "$(dirname "${BASH_SOURCE[0]}")/../support/until_true.sh"

shows() { screen | grep -qF -- "$1"; }
hides() { ! screen | grep -qF -- "$1"; }

# wait_for TEXT [SECONDS]: until the pane shows TEXT (fixed string), at most SECONDS (60).
wait_for() {
  local limit=${2:-60}
  until_true "$limit" shows "$1" || fail "in $limit s the screen never showed: $1"
}

# wait_for_gone TEXT [SECONDS]: until the pane no longer shows TEXT.
wait_for_gone() {
  local limit=${2:-60}
  until_true "$limit" hides "$1" || fail "for $limit s the screen kept showing: $1"
}

# wait_for_file FILE [SECONDS]: until FILE exists and is not empty.
wait_for_file() {
  local limit=${2:-60}
  until_true "$limit" test -s "$1" || fail "in $limit s $1 never appeared"
}

# wait_for_line FILE PATTERN [SECONDS]: until a line of FILE matches the extended PATTERN.
wait_for_line() {
  local limit=${3:-60}
  until_true "$limit" grep -qE -- "$2" "$1" || fail "in $limit s no line of $1 matched: $2"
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
