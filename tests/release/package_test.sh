#!/usr/bin/env bash
# The Debian package as the README builds it (the package preset, in a folder of its own):
# lintian finds no error, its control fields, its files unpacked with dpkg -x into a fresh root,
# every library of the programs found, and both games run headless from another folder.
#   package_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake -S "$source" --preset package -B "$work/build" >"$work/log" 2>&1 || fail "$(cat "$work/log")"
cmake --build "$work/build" -j"$(nproc)" >"$work/log" 2>&1 || fail "$(tail -40 "$work/log")"
(cd "$work/build" && cpack -B "$work/out") >"$work/log" 2>&1 || fail "$(cat "$work/log")"
deb=$(ls "$work"/out/gorvane-pelloran_*_*.deb)

if command -v lintian >/dev/null; then
  lintian "$deb" >"$work/lintian" 2>/dev/null || true
  cat "$work/lintian"
  ! grep -q '^E:' "$work/lintian" || fail "lintian reports errors"
fi

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6 libsdl2-2.0-0 libpng16-16; do
  grep -qE "(^|, )${library//+/\\+}( |,|$)" <<<"$depends" || fail "no dependency on $library: $depends"
done
# The programs carry their C++ runtime and lend it to the front-end modules.
for library in libstdc++6 libgcc-s1; do
  ! grep -qE "(^|, )${library//+/\\+}( |,|$)" <<<"$depends" ||
    fail "a dependency on $library, which the programs carry inside them: $depends"
done
# The terminal draws the graphics screen in symbols of its own.
! grep -q chafa <<<"$depends" || fail "a dependency on chafa, which nothing uses: $depends"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 5 ] || fail "the description is too short"

dpkg -x "$deb" "$work/root"
for file in usr/games/gorvane usr/games/pelloran usr/share/man/man6/gorvane.6.gz \
  usr/share/applications/org.gorvanepelloran.pelloran.desktop \
  usr/share/icons/hicolor/256x256/apps/gorvane.png usr/share/doc/gorvane-pelloran/copyright; do
  [ -f "$work/root/$file" ] || fail "the package has no $file"
done
mkdir "$work/elsewhere"
cd "$work/elsewhere"
for game in gorvane pelloran; do
  program=$work/root/usr/games/$game
  missing=$(ldd "$program" | grep 'not found' || true)
  [ -z "$missing" ] || fail "$game lacks libraries: $missing"
  ! ldd "$program" | grep -q "$work/build" || fail "$game links a library of the build folder"
  status=0
  "$program" --headless --screen screen 2>/dev/null || status=$?
  [ "$status" = 3 ] || fail "$game --headless ended with $status, not at its first question"
  case $game in
    gorvane) question="sound connected (Y/n)?" ;;
    pelloran) question="How many balls are required" ;;
  esac
  grep -qF "$question" screen || fail "$game shows no first question: $(head -25 screen)"
  "$program" --version | grep -qx "$game $(dpkg-deb -f "$deb" Version)" ||
    fail "$game says another version than its package"
  rm screen
done
[ -z "$(ls)" ] || fail "the games left files in the folder they ran in: $(ls)"

# The front-ends are modules in the package's library folder: the unpacked gorvane finds the
# terminal's there (the package's programs know no build tree) and shows its title.
for module in console_terminal_module.so console_window_module.so; do
  path=$(find "$work/root/usr/lib" -path "*/gorvane-pelloran/$module")
  [ -n "$path" ] || fail "the package has no $module"
  ! readelf -d "$path" | grep -qE 'NEEDED.*\[lib(stdc\+\+|gcc_s)\.' ||
    fail "$module brings a C++ runtime of its own"
done
for game in gorvane pelloran; do
  ! readelf -d "$work/root/usr/games/$game" | grep -qE 'NEEDED.*\[lib(stdc\+\+|gcc_s|png16)\.' ||
    fail "the packaged $game maps the shared C++ runtime or libpng at its start"
done
# The window's module loads into the packaged program (every symbol it takes from the program
# bound) and stops there for want of a display.
env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/games/gorvane" --window </dev/null >/dev/null \
  2>"$work/stderr" || true
grep -q "no display" "$work/stderr" || fail "the packaged window module does not load: $(cat "$work/stderr")"
session=package_test_$$
tmux -L "$session" new-session -d -x 80 -y 25 \
  "env -u DISPLAY -u WAYLAND_DISPLAY '$work/root/usr/games/gorvane' --terminal --mute 2>'$work/stderr'; echo \$? >'$work/status'; sleep 5"
shown=
for ((i = 0; i < 100; i++)); do
  shown=$(tmux -L "$session" capture-pane -p 2>/dev/null || true)
  grep -qE "c ?o ?n ?n ?e ?c ?t ?e ?d" <<<"$shown" && break
  sleep 0.1
done
grep -qE "c ?o ?n ?n ?e ?c ?t ?e ?d" <<<"$shown" || {
  tmux -L "$session" kill-server 2>/dev/null || true
  fail "the packaged gorvane shows no title in a terminal: $(cat "$work/stderr") $shown"
}
# SIGTERM ends the run by unwinding from inside the terminal's module through the program's
# unwinder: the status says the signal, not an abort.
game_pid=$(pgrep -P "$(tmux -L "$session" display-message -p '#{pane_pid}')" -x gorvane || true)
[ -n "$game_pid" ] || fail "no packaged gorvane under the terminal"
kill -TERM "$game_pid"
for ((i = 0; i < 100; i++)); do
  [ -s "$work/status" ] && break
  sleep 0.1
done
tmux -L "$session" kill-server 2>/dev/null || true
[ "$(cat "$work/status" 2>/dev/null)" = 143 ] ||
  fail "SIGTERM ended the packaged gorvane with status $(cat "$work/status" 2>/dev/null), not 143: $(cat "$work/stderr")"
grep -q "ended by SIGTERM" "$work/stderr" || fail "no word of SIGTERM: $(cat "$work/stderr")"
echo "package test passed"
