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
for library in libc6 libncursesw6 libsdl2-2.0-0 libpng16-16 libstdc++6; do
  grep -qE "(^|, )${library//+/\\+}( |,|$)" <<<"$depends" || fail "no dependency on $library: $depends"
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
  [ -n "$(find "$work/root/usr/lib" -path "*/gorvane-pelloran/$module")" ] ||
    fail "the package has no $module"
done
session=package_test_$$
tmux -L "$session" new-session -d -x 80 -y 25 \
  "env -u DISPLAY -u WAYLAND_DISPLAY '$work/root/usr/games/gorvane' --terminal --mute 2>'$work/stderr'; sleep 5"
shown=
for ((i = 0; i < 100; i++)); do
  shown=$(tmux -L "$session" capture-pane -p 2>/dev/null || true)
  grep -qE "c ?o ?n ?n ?e ?c ?t ?e ?d" <<<"$shown" && break
  sleep 0.1
done
tmux -L "$session" kill-server 2>/dev/null || true
grep -qE "c ?o ?n ?n ?e ?c ?t ?e ?d" <<<"$shown" ||
  fail "the packaged gorvane shows no title in a terminal: $(cat "$work/stderr") $shown"
echo "package test passed"
