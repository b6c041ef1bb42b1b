#!/usr/bin/env bash
# Plants each kind of wrong include, one a case, in a copy of the tree and requires the layer
# test to refuse it by name; where the build enforces the rule, the compiler must refuse it too
# with the include root of the file's layer, while the same file with an allowed include
# compiles there (so a refusal is the rule's, not a broken command's).
# Usage: planted_test.sh CXX LAYER_ROOTS
set -euo pipefail
compiler=$1
roots=$2
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/layers_planted.XXXXXX")
trap 'rm -rf "$work"' EXIT

# name | planted file | wrong include | allowed include | layer root the build gives the
# file's target ("-": the compiler cannot tell, the layer test alone refuses it)
cases=(
  "angle_brackets|marble/planted.cpp|#include <arena/state.h>|#include \"marble/state.h\"|marble"
  "dotted_path|marble/planted.cpp|#include \"marble/../arena/state.h\"|#include \"marble/state.h\"|marble"
  "beside_the_file|marble/planted.cpp|#include \"../arena/state.h\"|#include \"state.h\"|-"
  "game_reads_files|arena/planted.cpp|#include \"console/files/atomic_file.h\"|#include \"console/console.h\"|arena"
  "game_reads_model|arena/planted.cpp|#include \"console/host/model.h\"|#include \"console/console.h\"|arena"
  "deeper_folder|arena/deep/planted.cpp|#include \"marble/state.h\"|#include \"arena/state.h\"|arena"
  "toolkit_reads_game|modules/planted.cpp|#include \"arena/state.h\"|#include \"modules/keys.h\"|modules"
  "model_reads_os|console/model/planted.cpp|#include <unistd.h>|#include <string>|-"
  "game_reads_curses|marble/planted.cpp|#include <curses.h>|#include <string>|-"
  "replay_reads_window|console/replay/planted.cpp|#include \"console/window/window_host.h\"|#include \"console/replay/recording.h\"|console_replay"
  "host_reads_private|console/terminal/planted.cpp|#include \"console/private/runtime.h\"|#include \"console/host/host.h\"|console_terminal"
  "host_reads_console|console/headless/planted.cpp|#include \"console/console.h\"|#include \"console/host/host.h\"|console_headless"
  "files_reads_model|console/files/planted.cpp|#include \"console/host/model.h\"|#include \"console/files/file_faults.h\"|console_files"
)

compiles() {  # root file
  "$compiler" -std=c++20 -fsyntax-only -I"$roots/$1" "$2" 2>"$tree.compiler"
}

fail() {
  echo "FAIL $1" >&2
  touch "$work/failed"
}

# One case: plants, runs the layer test and the compiler. The cases run side by side.
run_case() {
  IFS='|' read -r name file wrong allowed root <<<"$1"
  tree=$work/$name
  mkdir -p "$tree"
  cp -r "$source_tree"/{console,modules,arena,marble,program,layers.txt,README.md} "$tree"
  mkdir -p "$(dirname "$tree/$file")"

  printf '// planted\n%s\n' "$wrong" >"$tree/$file"
  if bash "$source_tree/tests/layers/layers_test.sh" "$tree" 2>"$tree.layers" >/dev/null; then
    fail "$name: the layer test let $file have $wrong"
  elif ! grep -q "layer rule broken: $file includes" "$tree.layers"; then
    fail "$name: the layer test failed without naming $file: $(cat "$tree.layers")"
  else
    echo "ok   $name: $(grep "layer rule broken: $file" "$tree.layers")"
  fi

  if [ "$root" != - ]; then
    if compiles "$root" "$tree/$file"; then
      fail "$name: $wrong compiles in $file with the include root of $root"
    elif ! grep -q 'No such file or directory' "$tree.compiler"; then
      fail "$name: the compiler refused $file for another reason: $(cat "$tree.compiler")"
    else
      echo "ok   $name: the compiler: $(grep -m1 'No such file' "$tree.compiler")"
    fi
    printf '// allowed\n%s\n' "$allowed" >"$tree/$file"
    compiles "$root" "$tree/$file" ||
      fail "$name: $allowed does not compile in $file: $(cat "$tree.compiler")"
  fi
}

for entry in "${cases[@]}"; do
  run_case "$entry" &
done
wait
[ ! -e "$work/failed" ] || exit 1
