#!/usr/bin/env bash
# two_copies.sh GAME SAVETOOL — two copies of the game on one data folder.
# The first copy starts and stays; a second one wins two levels and buys a
# character meanwhile: it must say that another copy owns the folder and
# write nothing there, so the first copy's progress is never put back over.
# Once the first copy has gone, the next copy owns the folder and saves.
set -euo pipefail
game=$(realpath "$1")
savetool=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
first=
cleanup() {
    [ -z "$first" ] || kill "$first" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

fail() {
    echo "two copies: $*"
    exit 1
}
play() {
    "$game" --headless --verbose --no-tutorials --scene 2 --data-dir "$work/data" --script "$here/$1.script" >"$2.log" 2>&1 ||
        { cat "$2.log"; fail "the game failed in $2"; }
}
has() { grep -qF -- "$2" "$1.log" || { cat "$1.log"; fail "$1: no line \"$2\""; }; }
lacks() { ! grep -qF -- "$2" "$1.log" || fail "$1: a line \"$2\""; }

# The first copy opens the game scene and stays, without a script, until it is ended.
"$game" --headless --verbose --no-tutorials --scene 2 --data-dir "$work/data" >first.log 2>&1 &
first=$!
for _ in $(seq 200); do
    grep -qF "Scene 2 shown" first.log && break
    kill -0 "$first" 2>/dev/null || { cat first.log; fail "the first copy ended"; }
    sleep 0.05
done
has first "Scene 2 shown"
"$savetool" dump data/Player.dat >before.json || fail "the first copy wrote no save"
listing() { (cd data && find . -type f ! -name bottle-lanes.lock -printf '%p %s %T@\n' | sort); }
listing >before.txt

play earn_and_buy second
has second "[warning] Another copy of the game is using the data folder $work/data; this one plays on without saving"
has second "Another copy of the game owns the data folder; progress is not saved"
has second "Item1bought"
"$savetool" dump data/Player.dat >after.json
cmp -s before.json after.json || { diff before.json after.json; fail "the second copy changed the save"; }
listing >after.txt
cmp -s before.txt after.txt || { diff before.txt after.txt; fail "the second copy wrote into the data folder"; }

# The first copy goes; the next one owns the folder and keeps its win.
kill "$first"
wait "$first" 2>/dev/null || true
first=
play win_level_1 third
lacks third "Another copy of the game"
"$savetool" dump data/Player.dat >third.json
grep -qE '"Levelunlocked": 1,' third.json || { cat third.json; fail "the copy that came after did not save its win"; }
echo "two copies: the second copy kept nothing and said so; the next one saved"
