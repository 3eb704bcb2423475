#!/usr/bin/env bash
# run.sh PAGE_FOLDER NODE_FOLDER — the browser test as ctest runs it: the
# page a browser build made, played in Debian's chromium through
# playwright-core, which is installed into NODE_FOLDER (in the build tree)
# from this folder's lock file, with no browser download. Exits 77 with
# "skipped: ..." when the page, node, chromium or the package is missing.
# play.mjs plays at a desktop's size, phone.mjs as a phone (touch, offline),
# journals.mjs replays journals to the native builds' level states.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=${1:?usage: run.sh PAGE_FOLDER NODE_FOLDER}
node_folder=${2:?usage: run.sh PAGE_FOLDER NODE_FOLDER}
skip() { echo "skipped: $*"; exit 77; }
[ -f "$page/bottle-lanes.html" ] || skip "no browser build in $page (bash scripts/web.sh --build-only makes it)"
command -v node >/dev/null || skip "node is not installed"
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || skip "chromium is not installed"
mkdir -p "$node_folder"
if ! cmp -s "$here/package-lock.json" "$node_folder/package-lock.json" ||
   [ ! -d "$node_folder/node_modules/playwright-core" ]; then
  command -v npm >/dev/null || skip "npm is not installed, and playwright-core is not there"
  cp "$here/package.json" "$here/package-lock.json" "$node_folder/"
  (cd "$node_folder" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent) \
    || skip "playwright-core could not be installed from the npm registry"
fi
out=$(dirname "$page")/browser-test
export BL_NODE_FOLDER=$node_folder
# The desktop-sized play, the phone's, then the journals the native builds
# replay: all must pass.
status=0
node "$here/play.mjs" "$page" "$out" || status=$?
[ "$status" -eq 0 ] || exit "$status"
node "$here/phone.mjs" "$page" "$out" || status=$?
[ "$status" -eq 0 ] || exit "$status"
exec node "$here/journals.mjs" "$page"
