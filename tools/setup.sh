#!/usr/bin/env bash
# Installs the Debian packages that are missing (as root; otherwise it only names them):
#   tools/setup.sh play   what building and playing the games needs;
#   tools/setup.sh test   that, and what the tests and benchmarks need as well;
#   tools/setup.sh web    what the web build and its tests need (emscripten, python3 to serve
#                         the pages, chromium and node to drive them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
case ${1:-} in
  play) lists=("$here/packages-play.txt") ;;
  test) lists=("$here/packages-play.txt" "$here/packages-test.txt") ;;
  web) lists=("$here/packages-play.txt" "$here/packages-web.txt") ;;
  *)
    echo "usage: tools/setup.sh play|test|web" >&2
    exit 2
    ;;
esac
missing=()
while read -r package; do
  [ -n "$package" ] || continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
    missing+=("$package")
done < <(cat "${lists[@]}")
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
