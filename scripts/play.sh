#!/usr/bin/env bash
# Sets everything up and starts the game. Extra arguments go to the game.
# With no display it runs headless for a while and writes a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" game
game="$root/build/game/app/bottle-lanes"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
shot="$root/build/screenshot.png"
echo "No display found: running the game headless for 600 frames."
"$game" --headless --frames 600 --screenshot "$shot" "$@"
echo "Screenshot of the last frame: $shot"
