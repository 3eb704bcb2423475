#!/usr/bin/env bash
# What a running game holds, next to a bare SDL2 window: the shared
# libraries mapped into the process (distinct .so files in /proc/PID/maps)
# and its peak resident memory (VmHWM), read after it has run a while.
#
#     bash bench/loaded_libraries.sh [BUILD_DIR] [SECONDS] [-- GAME ARGS...]
#
# BUILD_DIR defaults to build/release; the game runs at the menu (--scene 1)
# unless other arguments are given. SDL_AUDIODRIVER picks the sound driver
# as usual (dummy or disk give a device on a machine with no sound card).
# GAME=/path/to/bottle-lanes measures another build; LIST=1 prints the
# libraries the game holds that the bare window does not.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
wait_s=${2:-4}
shift $(($# < 2 ? $# : 2))
[ "${1:-}" = "--" ] && shift
game_args=("$@")
[ ${#game_args[@]} -gt 0 ] || game_args=(--scene 1)
game=${GAME:-$build/app/bottle-lanes}
bare=$build/bench/bare_window
for f in "$game" "$bare"; do
  [ -x "$f" ] || { echo "missing $f: build first" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$wait_s" -- "${game_args[@]}"
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# hold NAME COMMAND...: runs it for the wait, then writes its libraries to
# $data/NAME.libs and prints "libraries peak-KiB".
hold() {
  local name=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$wait_s"
  grep -o '/[^ ]*\.so[.0-9]*$' "/proc/$pid/maps" | sort -u >"$data/$name.libs" || true
  local hwm
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(wc -l <"$data/$name.libs") $hwm"
}

read -r bare_libs bare_kb < <(hold bare "$bare")
read -r game_libs game_kb < <(hold game "$game" --data-dir "$data/save" "${game_args[@]}")
printf '%-28s %10s %10s\n' figure game bare
printf '%-28s %10s %10s\n' "shared libraries mapped" "$game_libs" "$bare_libs"
printf '%-28s %10s %10s\n' "peak RSS, KiB" "$game_kb" "$bare_kb"
if [ -n "${LIST:-}" ]; then
  echo "held by the game only:"
  comm -23 "$data/game.libs" "$data/bare.libs" | sed 's|.*/||; s|^|  |'
fi
