#!/usr/bin/env bash
# run.sh PAGE_FOLDER — the browser test as ctest runs it: the page that
# scripts/web.sh built, played in Debian's chromium through playwright-core
# (installed here from the lock file, with no browser download). Exits 77
# with "skipped: ..." when the page, node, chromium or the package is missing.
# play.mjs plays at a desktop's size, phone.mjs as a phone (touch, offline).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=${1:?usage: run.sh PAGE_FOLDER}
skip() { echo "skipped: $*"; exit 77; }
[ -f "$page/bottle-lanes.html" ] || skip "no browser build in $page (bash scripts/web.sh --build-only makes it)"
command -v node >/dev/null || skip "node is not installed"
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || skip "chromium is not installed"
if [ ! -d "$here/node_modules/playwright-core" ]; then
  command -v npm >/dev/null || skip "npm is not installed, and playwright-core is not there"
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent) \
    || skip "playwright-core could not be installed from the npm registry"
fi
out=$(dirname "$page")/browser-test
# The desktop-sized play, then the phone's: both must pass.
status=0
node "$here/play.mjs" "$page" "$out" || status=$?
[ "$status" -eq 0 ] || exit "$status"
exec node "$here/phone.mjs" "$page" "$out"
