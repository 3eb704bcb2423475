#!/usr/bin/env bash
# web.sh [--build-only] [--port N] — builds the game for a browser into
# build/web (the libraries by web-deps.sh, built once and cached) and serves
# the page on this machine only, printing its address.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
serve=1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
command -v emcmake >/dev/null || { echo "web.sh: emscripten is not installed (scripts/install-deps.sh)" >&2; exit 1; }
# Debian's emscripten finds its JavaScript tools through node's Debian folder.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
roots=$("$root/scripts/web-deps.sh")
emcmake cmake -S "$root" -B "$root/build/web" -DCMAKE_BUILD_TYPE=Release -DBL_WERROR=ON -DBL_BENCH=OFF \
  -DCMAKE_FIND_ROOT_PATH="$roots" >/dev/null
cmake --build "$root/build/web" -j "${BL_JOBS:-$(nproc)}"
page=$root/build/web/app
# The page's icons: the desktop's, drawn by the iconmaker built for this machine.
icon_tools=$root/build/web-icons
if [ ! -x "$icon_tools/tools/iconmaker/iconmaker" ]; then
  cmake -S "$root" -B "$icon_tools" -DCMAKE_BUILD_TYPE=Release -DBL_BENCH=OFF >/dev/null
  cmake --build "$icon_tools" -j "${BL_JOBS:-$(nproc)}" --target iconmaker >/dev/null
fi
"$icon_tools/tools/iconmaker/iconmaker" "$root/assets/sprites/bottles.txt" "$icon_tools/icons" bottle-lanes
mkdir -p "$page/icons"
for n in 32 128 256; do cp "$icon_tools/icons/hicolor/${n}x${n}/apps/bottle-lanes.png" "$page/icons/icon-$n.png"; done
echo "web.sh: the page is $page/bottle-lanes.html"
[ "$serve" -eq 1 ] || exit 0
echo "web.sh: serving http://127.0.0.1:$port/bottle-lanes.html (Ctrl+C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port"
