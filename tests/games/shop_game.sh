#!/usr/bin/env bash
# shop_game.sh GAME SAVETOOL — one headless game end to end: a new player
# wins levels until the Lass is affordable, buys and selects her, plays with
# her; the game starts again with her selected, and the save tool shows the
# balance, the ownership and the selection.
set -euo pipefail
game=$(realpath "$1")
savetool=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "shop game: $*"
    exit 1
}
play() {
    "$game" --headless --verbose --no-tutorials --scene 2 --data-dir "$work/data" --script "$here/$1.script" >"$1.log" 2>&1 ||
        { cat "$1.log"; fail "the game failed in $1"; }
}
has() { grep -qxF -- "$2" "$1.log" || { cat "$1.log"; fail "$1: no line \"$2\""; }; }
lacks() { ! grep -qxF -- "$2" "$1.log" || fail "$1: a line \"$2\""; }

# The script itself expects the two wins, the purchase and the selection.
play earn_and_buy
# Its script ends in the middle of a level, which the next start would pick
# up; this game starts afresh instead.
rm -f data/unfinished-level.journal

play after_restart
# The shop lists every owned character but the one in play as "Select".
has after_restart "[info] This is true0"
lacks after_restart "[info] This is true1"

"$savetool" dump data/Player.dat >dump.json || fail "savetool dump failed"
expect() { grep -qE -- "$1" dump.json || { cat dump.json; fail "the save has no $2"; }; }
expect '"Coins": 0,' "balance of 0 coins after paying 30"
expect '"LastSelecteditemIndex": 1,' "selection of the Lass"
expect '"Levelunlocked": 2,' "two levels completed"
owned=$(tr -d ' \n' <dump.json | grep -oE '"IsUnlocked_Shopitem":\[[a-z,]*\]')
[[ "$owned" == '"IsUnlocked_Shopitem":[true,true,false,false,false,false,false,false,false,false]' ]] ||
    fail "ownership is $owned"
echo "shop game: bought, selected and kept"
