#!/usr/bin/env bash
# install_test.sh BUILD_DIR APP_ID — installs the build into a fresh prefix,
# then, from another folder and with no way back to the build or the source,
# asks the installed game for its version, runs it headless and checks the
# installed desktop files.
set -euo pipefail
build=$1
id=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

game=$prefix/bin/bottle-lanes
[[ -x "$game" ]] || { echo "no $game"; exit 1; }
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
# Nothing but the prefix: no XDG data folders that could hold another copy.
export XDG_DATA_HOME=$work/home XDG_DATA_DIRS=$work/none HOME=$work/home
unset BOTTLE_LANES_ASSETS
"$game" --version | grep -Eq '^bottle-lanes [0-9]+\.[0-9]+\.[0-9]+$' || { echo "--version says: $("$game" --version)"; exit 1; }
"$game" --headless --frames 60 --level 1 --data-dir "$work/data" --screenshot "$work/shot.png" >"$work/run.log" 2>&1 ||
    { echo "the installed game failed:"; cat "$work/run.log"; exit 1; }
[[ -s "$work/shot.png" ]] || { echo "no screenshot"; exit 1; }
[[ -f "$prefix/share/bottle-lanes/assets/manifest.txt" ]] || { echo "no manifest installed"; exit 1; }
[[ -f "$prefix/share/doc/bottle-lanes/LICENSE" || -n "$(find "$prefix/share/doc" -name LICENSE)" ]] || { echo "no LICENSE installed"; exit 1; }
bash "$here/validate.sh" "$prefix/share" "$id"
echo "the installed game runs from $prefix"
