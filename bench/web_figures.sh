#!/usr/bin/env bash
# The web figures (bench/web_figures.mjs says each): the pages of build/web/site served by
# tools/serve-web.sh on a free port and driven in headless Chromium, gorvane's headless pictures
# from BUILD_DIR to tell its states. Build the site first (bash tools/build-web.sh).
# Usage: bench/web_figures.sh [BUILD_DIR] [RUNS] [idle]  (idle: the idle figure alone)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build_dir=$(cd "${1:-$root/build/release}" && pwd)
runs=${2:-3}
only=()
if [ -n "${3:-}" ]; then only=(--only "$3"); fi
site=$root/build/web/site
[ -f "$site/index.html" ] || { echo "$0: no web site: run  bash tools/build-web.sh  first" >&2; exit 1; }
[ -x "$build_dir/bin/gorvane" ] || { echo "$0: build $build_dir/bin/gorvane first" >&2; exit 1; }
exec node "$here/web_figures.mjs" --site "$site" --serve "$root/tools/serve-web.sh" \
  --gorvane "$build_dir/bin/gorvane" --runs "$runs" "${only[@]}"
