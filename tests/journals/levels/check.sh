#!/usr/bin/env bash
# check.sh GAME [--update] — replays the checker's winning line of every
# shipped level (level-NN.journal, written by `levelcheck --all --journals`)
# headless as fast as it goes: each must end with its level won, in the
# level state's hash states.txt gives. With --update, writes states.txt
# from this build instead (after record.sh has written the journals again).
set -euo pipefail
game=$(realpath "$1")
update=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
states="$work/states.txt"
: >"$states"
for journal in "$here"/level-*.journal; do
    name=$(basename "$journal" .journal)
    out="$work/$name.txt"
    (cd "$work" && "$game" --headless --verbose --replay "$journal" --fast --print-state >"$out" 2>&1) || true
    got=$(sed -n 's/^state //p' "$out")
    if ! grep -q '^complete 1 over 0' "$out"; then
        echo "$name: the replay does not end with the level won"
        grep -v '^\[info\]' "$out" | head -20
        failed=1
        continue
    fi
    echo "$name $got" >>"$states"
    if [[ "$update" != "--update" ]]; then
        want=$(sed -n "s/^$name //p" "$here/states.txt")
        if [[ "$got" != "$want" ]]; then
            echo "$name: the replay ends in state ${got:-(none)}, not ${want:-(none recorded)}"
            failed=1
        fi
    fi
done
if [[ "$update" == "--update" && $failed == 0 ]]; then
    cp "$states" "$here/states.txt"
fi
exit $failed
