#!/usr/bin/env bash
# The start-up benchmark: the game next to a bare SDL2 window, as whole
# processes under Xvfb, runs interleaved so both see the same machine.
#
#     bash bench/startup.sh [BUILD_DIR] [RUNS] [IDLE_RUNS]
#
# BUILD_DIR defaults to build/release (build it first). Prints the median of
# each figure and its ratio to the bare window. GAME=/path/to/bottle-lanes
# measures another build of the game; MENU_FRAMES=N measures "menu shown" as
# a whole run of N frames, for builds that do not log "Scene 1 shown".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-30}
idle_runs=${3:-5}
game=${GAME:-$build/app/bottle-lanes}
bare=$build/bench/bare_window
timer=$build/bench/startup_timer
for f in "$game" "$bare" "$timer"; do
  [ -x "$f" ] || { echo "missing $f: build first" >&2; exit 2; }
done

# Its own X server, even where there is a display: another program's
# window taking the focus would pause the level being measured.
if [ -z "${BL_STARTUP_OWN_X:-}" ]; then
  BL_STARTUP_OWN_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
results=$data/results
game_args=(--data-dir "$data/save")
# Today's game finds its staged files itself and prints "Scene 1 shown" (an
# info line) only with --verbose; older builds read the source's assets.
if "$game" --help | grep -q -- --verbose; then game_args+=(--verbose); else game_args+=(--assets "$root/assets"); fi
"$game" "${game_args[@]}" --frames 1 >/dev/null 2>&1 || true  # first start writes the settings

# Every run starts afresh: a level run the timer ends leaves the journal of
# its unfinished level, and the next start would resume that level, paused,
# whatever it was asked for.
fresh_start() { rm -f "$data/save/unfinished-level.journal"; }

# A player's level is still once they have answered the consent prompt (its
# answer kept in the settings) and closed the tutorial panel (shown on every
# start until level 1 is won): one run answers, and every measured run of
# level 1 closes the panel by its script, after which the window rests as
# an unscripted one does. Buttons are found by their objects' names, which
# no language changes.
printf 'wait 40\ntap button Deny Button\nwait 5\n' >"$data/answer-consent.txt"
printf 'wait 120\ntap button Close Button\nwait 5\n' >"$data/close-tutorial.txt"
still_level=(--level 1 --script "$data/close-tutorial.txt")
fresh_start
"$game" "${game_args[@]}" --level 1 --script "$data/answer-consent.txt" >/dev/null 2>&1 ||
  { echo "the consent prompt could not be answered" >&2; exit 1; }
fresh_start
"$game" "${game_args[@]}" "${still_level[@]}" >/dev/null 2>&1 ||
  { echo "level 1's tutorial panel could not be closed" >&2; exit 1; }

# measure NAME TIMER-ARGS -- COMMAND...: one timed run, appended to the results.
measure() {
  local name=$1
  shift
  fresh_start
  echo "$name $("$timer" "$@")" >>"$results"
}

for ((i = 0; i < runs; i++)); do
  measure bare_first -- "$bare" --frames 1
  measure game_first -- "$game" "${game_args[@]}" --frames 1
  if [ -n "${MENU_FRAMES:-}" ]; then
    measure game_menu -- "$game" "${game_args[@]}" --frames "$MENU_FRAMES"
  else
    measure game_menu --line "Scene 1 shown" -- "$game" "${game_args[@]}" --frames 3
  fi
  measure game_help -- "$game" --help
  cycles=$(LD_DEBUG=statistics "$game" --help 2>&1 >/dev/null |
    sed -n 's/.*total startup time in dynamic loader: \([0-9]*\) cycles.*/\1/p' | head -1)
  echo "game_loader cycles=${cycles:-0}" >>"$results"
done
for ((i = 0; i < idle_runs; i++)); do
  measure bare_idle --idle 3 8 -- "$bare"
  # The menu's little show plays for its first seconds and then rests: a
  # still menu is measured after that.
  measure menu_idle --idle 8 13 -- "$game" "${game_args[@]}" --scene 1
  # The panel is closed by about 2 s; the script played out, --frames only
  # keeps the run going until the timer ends it.
  measure level1_idle --idle 3 8 -- "$game" "${game_args[@]}" "${still_level[@]}" --frames 100000000
done

# median NAME FIELD: the median of one figure over the runs of NAME.
median() {
  grep "^$1 " "$results" | sed -n "s/.* $2=\([-0-9.]*\).*/\1/p" | sort -g |
    awk '{v[NR]=$1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a/b; else print "-"}'; }

bare_first=$(median bare_first wall_ms)
game_first=$(median game_first wall_ms)
if [ -n "${MENU_FRAMES:-}" ]; then menu=$(median game_menu wall_ms); else menu=$(median game_menu line_ms); fi
bare_rss=$(median bare_idle rss_kb)
game_rss=$(median menu_idle rss_kb)
bare_cpu=$(median bare_idle idle_cpu)
menu_cpu=$(median menu_idle idle_cpu)
level_cpu=$(median level1_idle idle_cpu)
libs=$(ldd "$game" | wc -l)
bare_libs=$(ldd "$bare" | wc -l)
help=$(median game_help wall_ms)
loader=$(median game_loader cycles)

echo "runs: $runs start-ups, $idle_runs idle runs of each (medians)"
printf '%-34s %12s %12s %8s\n' figure game bare ratio
printf '%-34s %12s %12s %8s\n' "first frame, ms (--frames 1)" "$game_first" "$bare_first" "$(ratio "$game_first" "$bare_first")"
printf '%-34s %12s %12s %8s\n' "menu shown, ms" "$menu" "$bare_first" "$(ratio "$menu" "$bare_first")"
printf '%-34s %12s %12s %8s\n' "peak RSS, KiB (idle menu)" "$game_rss" "$bare_rss" "$(ratio "$game_rss" "$bare_rss")"
printf '%-34s %12s %12s %8s\n' "idle CPU, % of a core: menu" "$menu_cpu" "$bare_cpu" "$(ratio "$menu_cpu" "$bare_cpu")"
printf '%-34s %12s %12s %8s\n' "idle CPU, % of a core: still level" "$level_cpu" "$bare_cpu" "$(ratio "$level_cpu" "$bare_cpu")"
printf '%-34s %12s %12s %8s\n' "shared libraries loaded" "$libs" "$bare_libs" "$(ratio "$libs" "$bare_libs")"
printf '%-34s %12s %12s %8s\n' "--help run (loading only), ms" "$help" "-" "-"
printf '%-34s %12s %12s %8s\n' "dynamic loader, cycles (--help)" "$loader" "-" "-"
