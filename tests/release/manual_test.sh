#!/usr/bin/env bash
# The manual pages say what --help says: the same options, every key of the help in the KEYS
# section, the score file, every exit status (those of the signals too) and the version.
#   manual_test.sh SOURCE_DIR GORVANE PELLORAN
set -euo pipefail
source=$1
shift
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
options() { grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u; }
# The text of a section of the rendered page, up to the next section heading.
section() { awk -v name="$1" '/^[A-Z]/ { on = ($0 == name) } on'; }

for program in "$@"; do
  game=$(basename "$program")
  help=$("$program" --help)
  page=$(groff -man -Tascii -P-cbou -rHY=0 -rLL=200n "$source/release/$game.6")
  diff <(options <<<"$help") <(options <<<"$page") >/dev/null ||
    fail "$game: the options of --help and of the manual page differ:
$(diff <(options <<<"$help") <(options <<<"$page"))"
  keys=$(section KEYS <<<"$page")
  # Each key line of the help: the keys before the gap that starts their meaning.
  while IFS= read -r line; do
    named=$(sed -E 's/^  ([^ ].*[^ ]|[^ ])  +.*/\1/' <<<"$line")
    grep -qwF -- "$named" <<<"$keys" || fail "$game: the key \"$named\" is not in the manual page"
  done < <(sed -n '/^Keys:/,/^$/p' <<<"$help" | sed '1d;/^$/d')
  score_file=$(grep -oE '[A-Z]+\.TOP' <<<"$help" | sort -u)
  [ -n "$score_file" ] || fail "$game: --help names no score file"
  grep -qF "$score_file" <<<"$(section FILES <<<"$page")" ||
    fail "$game: the manual page's FILES do not name $score_file"
  statuses=$(section 'EXIT STATUS' <<<"$page")
  for status in 0 1 2 3 4; do
    grep -qE "^ +$status\b" <<<"$statuses" || fail "$game: exit status $status is not in the page"
    grep -qE "(^|[ ,])$status (when|on)" <<<"$help" || fail "$game: --help says no exit status $status"
  done
  # The ends by a signal: hang-up, Ctrl+C, SIGQUIT and SIGTERM.
  for status in 129 130 131 143; do
    grep -qE "^ +$status\b" <<<"$statuses" || fail "$game: exit status $status is not in the page"
    grep -qE "(^|[ ,])$status after" <<<"$help" || fail "$game: --help says no exit status $status"
  done
  version=$("$program" --version | awk '{ print $2 }')
  grep -qF ".TH ${game^^} 6 " "$source/release/$game.6" &&
    grep -qF "\"$game $version\"" "$source/release/$game.6" ||
    fail "$game $version: the manual page's heading names another version"
done
echo "manual test passed"
