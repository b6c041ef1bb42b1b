#!/usr/bin/env bash
# Which folder may include which: the console model includes only its own public headers, hosts
# include the model's public headers and their own, the toolkit and the games include the
# console and the toolkit but never a host or each other, and only the program layer knows all.
set -euo pipefail
cd "$(dirname "$0")/../.."

public='console/[a-z0-9_]+\.h'
private='console/runtime\.h'
# The game-facing calls: a host serves the console and never calls back into it.
game_calls='console/(runtime|console)\.h'
host_boundary='console/(host|run)\.h'

# folder @ includes it may make (extended regex over the quoted path) @ includes it may not
# (empty: none beyond the first). The model's own sources share its private runtime header.
rules=(
  "console@^${public}\$@"
  "console/headless@^(${public}|console/headless/.*)\$@^${game_calls}\$"
  "console/terminal@^(${public}|console/terminal/.*|console/host_support/.*)\$@^${game_calls}\$"
  "console/window@^(${public}|console/window/.*|console/host_support/.*)\$@^${game_calls}\$"
  "console/audio@^(${public}|console/host_support/.*)\$@^${game_calls}\$"
  "console/replay@^(${public}|console/replay/.*)\$@^${game_calls}\$"
  "modules@^(${public}|modules/.*)\$@^(${private}|${host_boundary})\$"
  "arena@^(${public}|modules/.*|arena/.*)\$@^(${private}|${host_boundary})\$"
  "marble@^(${public}|modules/.*|marble/.*)\$@^(${private}|${host_boundary})\$"
)

failures=0
for rule in "${rules[@]}"; do
  IFS='@' read -r folder allowed refused <<<"$rule"
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")
    if ! grep -qE "$allowed" <<<"$included" ||
      { [ -n "$refused" ] && grep -qE "$refused" <<<"$included"; }; then
      echo "layer rule broken: $file includes \"$included\" (rule for $folder/)" >&2
      failures=$((failures + 1))
    fi
  done < <(find "$folder" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) \
             -exec grep -H '#include "' {} +)
done
# Only hosts talk to the system's display, sound and picture libraries.
for folder in console modules arena marble program; do
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    echo "layer rule broken: ${line%%:*} includes a host's library: ${line#*:}" >&2
    failures=$((failures + 1))
  done < <(find "$folder" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) \
             -exec grep -HE '#include <(n?curses|SDL|chafa|png)' {} + || true)
done
if [ "$failures" -ne 0 ]; then
  echo "$failures include(s) run the wrong way" >&2
  exit 1
fi
echo "layers: every include runs the right way"
