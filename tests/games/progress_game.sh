#!/usr/bin/env bash
# progress_game.sh GAME SAVETOOL — the options' progress buttons played end
# to end, headless: a won level is exported to the documents folder, reset
# from the menu (after Yes), imported back; then reset from the pause panel
# in the middle of a level, after which the game goes to the menu and the
# level's own record is not saved over the reset.
set -euo pipefail
game=$(realpath "$1")
savetool=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
unset XDG_DOCUMENTS_DIR
mkdir -p "$HOME/Documents"
data=$work/data
save=$data/Player.dat
exported="$HOME/Documents/Bottle Lanes progress.dat"

fail() { echo "progress game: $*"; exit 1; }
play() {
    local name=$1
    shift
    "$game" --headless --verbose --no-tutorials --data-dir "$data" --script "$name.script" "$@" >"$name.log" 2>&1 ||
        { cat "$name.log"; fail "the game failed in $name"; }
}
coins() { "$savetool" dump "$1" | sed -n 's/^ *"Coins": \([0-9-]*\),*$/\1/p'; }

cat >win.script <<'SCRIPT'
wait 20
tap lane 4
wait 20
tap lane 4
wait 20
tap lane 4
wait 200
SCRIPT
play win --level 1
[[ -f "$save" ]] || fail "no save after a won level"
won=$(coins "$save")

cat >menu.script <<SCRIPT
wait 40
tap button Options
wait 5
tap button Export progress
wait 2
expect log Progress exported to $exported
tap button Reset progress
wait 2
tap button No
wait 2
tap button Reset progress
wait 2
tap button Yes
wait 2
expect log Progress reset; the old save is kept as $save.previous
SCRIPT
play menu --scene 1
[[ ! -e "$save" ]] || fail "the reset left the save in place"
[[ "$(coins "$exported")" == "$won" ]] || fail "the exported file does not hold the won level's coins"
[[ "$(coins "$save.previous")" == "$won" ]] || fail "the reset kept no copy of the old save"

printf 'not a save' >"$work/bad.dat"
cp "$exported" "$work/good.dat"
cp "$work/bad.dat" "$exported"
cat >import.script <<SCRIPT
wait 40
tap button Options
wait 5
tap button Import progress
wait 2
SCRIPT
play import --scene 1
grep -q "Progress was not imported: .* is not a save file that loads" import.log || { cat import.log; fail "a bad file was not refused"; }
[[ ! -e "$save" ]] || fail "a bad file made a save"
cp "$work/good.dat" "$exported"
play import --scene 1
grep -qF "[info] Progress imported from $exported" import.log || { cat import.log; fail "the good file was not imported"; }
[[ "$(coins "$save")" == "$won" ]] || fail "the imported save does not hold the exported coins"

# In a level: the scene's record must not be written over the reset.
cat >in_level.script <<'SCRIPT'
wait 30
tap lane 4
wait 10
key Escape
wait 10
tap button Options
wait 5
tap button Reset progress
wait 2
tap button Yes
wait 60
expect log Scene 1 shown
SCRIPT
play in_level --level 2
[[ ! -e "$save" ]] || fail "the level's record was saved over the reset"
echo "export, reset and import work from the menu and from a level"
