#!/usr/bin/env bash
# cmake --install into a staging folder: exactly the expected files, menu entries and AppStream
# metadata that validate, icons of their sizes, manual pages that render without warnings.
#   install_test.sh BUILD_DIR SOURCE_DIR WINDOW(ON|OFF) LIBDIR
set -euo pipefail
build=$1 source=$2 window=$3 libdir=$4
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$stage/usr" >/dev/null
actual=$(cd "$stage/usr" && find . -type f | sed 's|^\./||' | sort)
expected=(bin/gorvane bin/pelloran share/doc/gorvane-pelloran/copyright
  share/doc/gorvane-pelloran/changelog.gz "$libdir/gorvane-pelloran/console_terminal_module.so"
  "$libdir/gorvane-pelloran/console_window_module.so")
for game in gorvane pelloran; do
  expected+=("share/applications/org.gorvanepelloran.$game.desktop"
    "share/metainfo/org.gorvanepelloran.$game.metainfo.xml" "share/man/man6/$game.6.gz")
  [ "$window" = ON ] && expected+=("share/applications/org.gorvanepelloran.$game-window.desktop")
  for size in 48 128 256; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$game.png")
  done
done
expected_list=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$expected_list" ] ||
  fail "installed files differ:$(diff <(echo "$expected_list") <(echo "$actual"))"

for game in gorvane pelloran; do
  [ -x "$stage/usr/bin/$game" ] || fail "$game is not executable"
  for size in 48 128 256; do
    icon=$stage/usr/share/icons/hicolor/${size}x$size/apps/$game.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
      fail "the $size icon of $game is $(file -b "$icon")"
  done
  metainfo=$stage/usr/share/metainfo/org.gorvanepelloran.$game.metainfo.xml
  launched=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [ -f "$stage/usr/share/applications/$launched" ] ||
    fail "the metadata of $game launches $launched, which is not installed"
  warnings=$(gzip -dc "$stage/usr/share/man/man6/$game.6.gz" | groff -man -Tascii -ww -z 2>&1)
  [ -z "$warnings" ] || fail "the manual page of $game warns: $warnings"
done

# Every entry, the window's too, installed or not yet.
for entry in "$stage"/usr/share/applications/*.desktop "$source"/release/*.desktop; do
  desktop-file-validate "$entry" || fail "$entry does not validate"
done
for game in gorvane pelloran; do
  entry=$source/release/org.gorvanepelloran.$game.desktop
  grep -qx "Exec=$game --terminal --user-scores" "$entry" || fail "$entry starts the wrong way"
  grep -qx "Terminal=true" "$entry" || fail "$entry does not ask for a terminal"
  window=$source/release/org.gorvanepelloran.$game-window.desktop
  grep -qx "Exec=$game --window --user-scores" "$window" || fail "$window starts the wrong way"
  grep -qx "Terminal=false" "$window" || fail "$window asks for a terminal"
done
appstreamcli validate --no-net --pedantic "$stage"/usr/share/metainfo/*.xml ||
  fail "the AppStream metadata does not validate"
echo "install test passed"
