#!/usr/bin/env bash
# linked_libraries.sh GAME: the game links none of the libraries it must not
# map in a usual run: no mixing library (it mixes its own sound) and no
# libcurl (loaded when the first fetch needs it), each of which brings
# dozens more.
set -euo pipefail
game=$1
needed=$(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "no libraries read from $game" >&2; exit 1; }
if bad=$(grep -E '^lib(SDL2_mixer|curl)' <<<"$needed"); then
  echo "the game links" $bad >&2
  exit 1
fi
