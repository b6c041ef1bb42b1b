#!/usr/bin/env bash
# Serves build/web/site/ (tools/build-web.sh makes it) on 127.0.0.1, at PORT or 8000, until
# stopped with Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
case $port in
  '' | *[!0-9]*)
    echo "usage: tools/serve-web.sh [PORT]" >&2
    exit 2
    ;;
esac
site=$root/build/web/site
if [ ! -f "$site/index.html" ]; then
  echo "serve-web: $site has no pages yet: run  bash tools/build-web.sh  first" >&2
  exit 1
fi
echo "serve-web: open http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
