#!/usr/bin/env bash
# check.sh GAME [--update] — plays every run of replays.txt headless and
# compares each screenshot (by SHA-256) and the log with expected/. With
# --update, writes expected/ from this build instead.
set -euo pipefail
game=$(realpath "$1")
update=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The shipped art, sounds, shop and chest with the test levels, and their
# list of files (the game reads a folder's manifest, it never lists it).
mkdir -p "$work/test-assets"
for d in sprites fonts sounds music text deployment.json shop.json chest.json; do ln -s "$root/assets/$d" "$work/test-assets/$d"; done
ln -s "$root/tests/scenes/levels" "$work/test-assets/levels"
(cd "$work/test-assets" && find -L . -type f | sed 's|^\./||' | LC_ALL=C sort >manifest.txt)

failed=0
while read -r name args; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    run="$work/$name"
    mkdir -p "$run/data"
    # The game finds its own staged files, as an installed one does.
    argv=(--headless --verbose --data-dir "$run/data")
    for a in $args; do
        if [[ "$a" == "@test-levels" ]]; then argv+=(--assets "$work/test-assets"); else argv+=("$a"); fi
    done
    [[ -f "$here/$name.script" ]] && argv+=(--script "$here/$name.script")
    argv+=(--screenshot "${name}_last.png")
    (cd "$run" && "$game" "${argv[@]}" >out.txt 2>&1) || { echo "$name: the game failed"; cat "$run/out.txt"; failed=1; continue; }
    # The data folder differs from run to run.
    sed "s|$run/data|DATA|g" "$run/out.txt" >"$run/$name.log"
    (cd "$run" && sha256sum -- *.png) >"$run/$name.sha256"
    if [[ "$update" == "--update" ]]; then
        mkdir -p "$here/expected"
        cp "$run/$name.log" "$run/$name.sha256" "$here/expected/"
        continue
    fi
    for f in "$name.log" "$name.sha256"; do
        if ! diff -u "$here/expected/$f" "$run/$f"; then
            echo "$name: $f differs from tests/replays/expected/$f"
            failed=1
        fi
    done
done <"$here/replays.txt"
exit $failed
