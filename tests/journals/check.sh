#!/usr/bin/env bash
# check.sh GAME [--update] — replays every journal of journals.txt headless
# as fast as it goes and compares the level state's hash it ends in with
# NAME.state, and again in a window when there is a display; the same
# journals give the same hash in every build (release, sanitizer, and the
# browser's in tests/web/journals.mjs). With --update, records them again
# from their scripts.
set -euo pipefail
game=$(realpath "$1")
update=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
while read -r name level script; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    mkdir -p "$work/$name"
    if [[ "$update" == "--update" ]]; then
        (cd "$work/$name" && "$game" --headless --no-tutorials --level "$level" --data-dir data \
            --script "$here/../replays/$script.script" --record "$here/$name.journal" --print-state) |
            sed -n 's/^state //p' >"$here/$name.state"
        continue
    fi
    got=$(cd "$work/$name" && "$game" --headless --replay "$here/$name.journal" --fast --print-state 2>"$work/$name/err.txt" |
        sed -n 's/^state //p') || true
    want=$(cat "$here/$name.state")
    if [[ "$got" != "$want" ]]; then
        echo "$name: the replay ends in state ${got:-(none)}, not $want"
        cat "$work/$name/err.txt"
        failed=1
    fi
    # In a window too, at the journal's own screen size, where there is a display.
    if [[ -n "${DISPLAY:-}" ]]; then
        size=$(sed -n 's/^size \([0-9]*\) \([0-9]*\)$/\1x\2/p' "$here/$name.journal" | head -n 1)
        got=$(cd "$work/$name" && SDL_AUDIODRIVER=dummy "$game" --replay "$here/$name.journal" --fast --print-state \
            --size "$size" 2>"$work/$name/err.txt" | sed -n 's/^state //p') || true
        if [[ "$got" != "$want" ]]; then
            echo "$name: replayed in a window it ends in state ${got:-(none)}, not $want"
            cat "$work/$name/err.txt"
            failed=1
        fi
    fi
done <"$here/journals.txt"
exit $failed
