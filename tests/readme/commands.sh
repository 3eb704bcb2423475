#!/usr/bin/env bash
# commands.sh SOURCE_DIR BUILD_DIR — runs what the README tells a reader to
# run, as written, against this build: the input script example, the
# benchmarks it names (briefly: each must finish without an error) and the
# tools' paths it gives.
set -euo pipefail
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
readme=$src/README.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "README: $*"; exit 1; }
game=$build/app/bottle-lanes

# The example input script: the indented block after its introducing line.
awk '/^For example, from the title card to the game:/ { on = 1; next }
     on && /^    / { sub(/^    /, ""); print; started = 1; next }
     on && started && !/^$/ { exit }' "$readme" >"$work/example.script"
[[ -s "$work/example.script" ]] || fail "no example input script found"
(cd "$work" && "$game" --headless --data-dir "$work/data" --script example.script >"$work/example.log" 2>&1) ||
    { cat "$work/example.log"; fail "the example input script fails as written"; }
shot=$(sed -n 's/^screenshot //p' "$work/example.script")
[[ -s "$work/$shot" ]] || fail "the example script wrote no $shot"
echo "the example script runs"

# Every path into build/release the README names is there in this build,
# and one not written as a folder ("bench/") is a program.
while read -r path; do
    local_path=$build/${path#build/release}
    [[ -e "$local_path" ]] || fail "$path is not in the build"
    [[ "$path" == */ || ! -d "$local_path" ]] || fail "$path is a folder, not a program"
done < <(grep -oE 'build/release/[A-Za-z0-9_./-]*' "$readme" | sed 's/\.$//' | sort -u)
"$build/tools/savetool/savetool" check "$work/data/Player.dat" >/dev/null || fail "savetool cannot check the example's save"

# The benchmarks it names, each briefly; one that cannot do what it measures
# says "ERROR OCCURRED".
for bench in $(grep -oE 'build/release/bench/[a-z_]+' "$readme" | sort -u); do
    program=$build/${bench#build/release/}
    (cd "$work" && "$program" --benchmark_min_time=0.01 >"$work/bench.log" 2>&1) ||
        { cat "$work/bench.log"; fail "$bench fails"; }
    grep -q "ERROR OCCURRED" "$work/bench.log" && { cat "$work/bench.log"; fail "$bench reports an error"; }
    echo "$bench runs"
done
grep -q 'bash bench/startup.sh' "$readme" || fail "the start-up benchmark's command is gone"
bash "$src/bench/startup.sh" "$build" 2 1 >"$work/startup.log" 2>&1 || { cat "$work/startup.log"; fail "bench/startup.sh fails"; }
echo "bench/startup.sh runs"
