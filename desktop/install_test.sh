#!/usr/bin/env bash
# install_test.sh BUILD_DIR APP_ID — installs the build, in the layout it was
# configured with (bin/ and share/, or a games layout's games/ and
# share/games/), into a fresh staging folder (DESTDIR), then, from another
# folder and with no way back to the build or the source, asks the installed
# game for its version, runs it headless and checks that every file is
# where a desktop, a software centre and man look for it.
set -euo pipefail
build=$1
id=$2
here=$(cd "$(dirname "$0")" && pwd)
# The layout the build was configured with: prefix_dir, bindir, datadir.
source "$build/install-layout.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR=$work/stage cmake --install "$build" >"$work/install.log"
prefix=$work/stage$prefix_dir
share=$prefix/share
echo "installed into $prefix ($bindir/, $datadir/)"

game=$prefix/$bindir/bottle-lanes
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
[[ -f "$prefix/$datadir/bottle-lanes/assets/manifest.txt" ]] || { echo "no manifest in $datadir/bottle-lanes"; exit 1; }
[[ -f "$share/doc/bottle-lanes/LICENSE" ]] || { echo "no share/doc/bottle-lanes/LICENSE"; exit 1; }
[[ -x "$prefix/$bindir/bottle-lanes-savetool" ]] || { echo "no bottle-lanes-savetool in $bindir"; exit 1; }
"$prefix/$bindir/bottle-lanes-savetool" check "$work/data/Player.dat" >/dev/null 2>&1 || [[ ! -e "$work/data/Player.dat" ]] ||
    { echo "the installed savetool cannot read the installed game's save"; exit 1; }
man_page=$share/man/man6/bottle-lanes.6
if [[ -f "$man_page" ]]; then
  grep -q 'headless' "$man_page" || { echo "the manual page lacks the options"; exit 1; }
  if command -v man >/dev/null; then
    MANWIDTH=80 man -l "$man_page" 2>/dev/null | grep -q 'bottle-lanes' || { echo "man cannot show $man_page"; exit 1; }
  fi
elif command -v help2man >/dev/null; then
  echo "no manual page at $man_page"; exit 1
fi
bash "$here/validate.sh" "$share" "$id"
echo "the installed game runs from $prefix"
