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
cmake --preset debug >/dev/null
mapfile -t sources < <(git ls-files '*.cpp' | grep -v '^tests/')
clang-tidy -p build/debug --quiet "${sources[@]}" 2>/dev/null | grep -E 'warning|error' && exit 1
echo "lint: clean"
