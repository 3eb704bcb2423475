#!/usr/bin/env bash
# page.sh [WEB_BUILD] [BUILD_DIR] [ROUNDS] — the page against the native
# window in the same run (bench/page.mjs): the menu at rest, a still level,
# level frames and the longest frames of the page; the same native runs and
# the bare SDL2 window; then bench/frame_cost's native frames. Defaults:
# build/web/app build/release 3. Runs under its own Xvfb when DISPLAY is unset.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
page=$(realpath "${1:-$root/build/web/app}")
build=$(realpath "${2:-$root/build/release}")
rounds=${3:-3}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$page" "$build" "$rounds"
fi
[ -f "$page/bottle-lanes.html" ] || { echo "page.sh: no page in $page (bash scripts/web.sh --build-only)" >&2; exit 1; }
# playwright-core from the browser test's lock file, beside its own install.
node_folder=$build/web-test
if ! cmp -s "$root/tests/web/package-lock.json" "$node_folder/package-lock.json" ||
   [ ! -d "$node_folder/node_modules/playwright-core" ]; then
  mkdir -p "$node_folder"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$node_folder/"
  (cd "$node_folder" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
export BL_NODE_FOLDER=$node_folder
# No sound card on a bench machine: the native game mixes for SDL's dummy device.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
node "$root/bench/page.mjs" "$page" "$build/app/bottle-lanes" "$build/bench/bare_window" "$rounds" "$build/page-bench"
[ -x "$build/bench/frame_cost" ] && "$build/bench/frame_cost"
