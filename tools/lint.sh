#!/usr/bin/env bash
# Checks the formatting of every C++ file and runs clang-tidy over the sources
# (tools/lint.sh --fix formats in place).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run --Werror "${files[@]}"
fi
# clang-tidy reads the compile commands of the debug build; configure it only when missing, so
# its cached options stay as the last configure left them.
[ -f build/debug/compile_commands.json ] || cmake --preset debug >/dev/null
# Only the sources the debug build compiles: the web host's page code is built by emscripten alone.
mapfile -t sources < <(git ls-files '*.cpp' | grep -v '^tests/' |
  grep -Fxf <(grep -o '"file": "[^"]*"' build/debug/compile_commands.json |
    sed "s|\"file\": \"$PWD/||; s|\"\$||"))
# One clang-tidy per core: a single one takes about a minute over the tree.
if printf '%s\0' "${sources[@]}" |
  xargs -0 -n 4 -P "$(nproc)" clang-tidy -p build/debug --quiet 2>/dev/null |
  grep -E 'warning|error'; then
  exit 1
fi
echo "lint: clean"
