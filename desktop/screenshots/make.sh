#!/usr/bin/env bash
# make.sh GAME — draws the software centres' screenshots with the game
# itself, headless (so the same game gives the same pictures): the menu, a
# level under way and the level selection with a few levels won. The PNGs
# beside this script are committed; the metainfo names them.
set -euo pipefail
game=${1:?usage: make.sh GAME}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$game" --headless --no-tutorials --data-dir "$work/data" "$@" >>"$work/log" 2>&1 || { cat "$work/log"; exit 1; }; }
run --scene 1 --frames 60 --screenshot "$here/menu.png"
cat >"$work/levels.script" <<'SCRIPT'
# Level 1 won, back to the selection
wait 30
tap 26 34
wait 40
tap lane 4
wait 20
tap lane 4
wait 20
tap lane 4
wait 120
tap button <
wait 60
screenshot levels.png
SCRIPT
(cd "$here" && run --scene 2 --script "$work/levels.script")
cat >"$work/game.script" <<'SCRIPT'
# A few throws into level 2, its title gone
wait 120
tap lane 3
wait 20
tap lane 4
wait 14
screenshot game.png
SCRIPT
(cd "$here" && run --level 2 --script "$work/game.script")
echo "screenshots written to $here"
