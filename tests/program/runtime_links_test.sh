#!/usr/bin/env bash
# What a program maps at its start: no libpng (nor its zlib) until a picture is asked for, and
# host modules that bring no C++ runtime of their own and load into the program (dlopen with
# every symbol bound, which fails on one the program does not lend); and what it exports: the
# symbols the modules take and no more, so a shared C++ runtime that a system library loads later
# (a GL driver's) never binds to the program's own runtime internals.
# Usage: runtime_links_test.sh PROGRAM [MODULE...]
set -uo pipefail
program=$(realpath "$1")
shift
modules=()
for module in "$@"; do modules+=("$(realpath "$module")"); done
work=$(mktemp -d "${TMPDIR:-/tmp}/runtime_links.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL $*" >&2
  exit 1
}
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

for library in libpng16 libz; do
  ! needed "$program" | grep -q "^$library\." || fail "$program names $library: $(needed "$program" | tr '\n' ' ')"
done
echo "ok   the program names neither libpng nor zlib"

# LD_DEBUG=files lists every library the loader maps, at the start and by dlopen.
cd "$work"
status=0
LD_DEBUG=files "$program" --headless --screen screen </dev/null >/dev/null 2>"$work/plain" || status=$?
[ "$status" -eq 3 ] || fail "a headless run ended with $status, not 3: $(tail -3 "$work/plain")"
! grep -q "file=libpng16" "$work/plain" || fail "a run without --png maps libpng"
echo "ok   a run without --png maps no libpng"
status=0
LD_DEBUG=files "$program" --headless --png picture.png </dev/null >/dev/null 2>"$work/png" || status=$?
[ "$status" -eq 3 ] || fail "a run with --png ended with $status, not 3: $(tail -3 "$work/png")"
grep -q "file=libpng16.so.16 .*dynamically loaded" "$work/png" || fail "a run with --png loads no libpng"
[ "$(head -c 8 picture.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the picture is no PNG"
echo "ok   --png loads libpng when the picture is written, and the picture is a PNG"

# A program carrying its own C++ runtime: exported but taken by no module, a symbol should have
# stayed inside. (One linked with the shared runtime also exports what that runtime refers to,
# as every program does; there is one runtime then.)
if [ "${#modules[@]}" -gt 0 ] && ! needed "$program" | grep -q '^libstdc++\.'; then
  nm -D --defined-only --format=posix "$program" | awk '{print $1}' | sort -u >"$work/exported"
  nm -D --undefined-only --format=posix "${modules[@]}" | awk 'NF {print $1}' | sed 's/@.*//' |
    sort -u >"$work/taken"
  extra=$(comm -23 "$work/exported" "$work/taken" | grep -vE '^(_init|_fini|_edata|_end|__bss_start|_IO_stdin_used)$' || true)
  [ -z "$extra" ] || fail "the program exports $(wc -l <<<"$extra") symbols no module takes, such as: $(head -5 <<<"$extra" | tr '\n' ' ')"
  echo "ok   the program exports only what the modules take ($(wc -l <"$work/exported") symbols)"
fi

for module in "${modules[@]}"; do
  name=$(basename "$module")
  ! needed "$module" | grep -qE '^lib(stdc\+\+|gcc_s)\.' ||
    fail "$name brings its own C++ runtime: $(needed "$module" | tr '\n' ' ')"
  # Each host stops at once here (no terminal on standard input, no display), from inside the
  # module: the message says that it loaded.
  case $name in
    *terminal*) expected="standard input and output must be a terminal" front_end=--terminal ;;
    *window*) expected="no display" front_end=--window ;;
    *) fail "no way to load $name" ;;
  esac
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$front_end" </dev/null >/dev/null 2>"$work/err"
  grep -q "$expected" "$work/err" || fail "$name does not load into the program: $(cat "$work/err")"
  echo "ok   $name names no C++ runtime of its own and loads"
done
