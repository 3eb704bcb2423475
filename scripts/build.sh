#!/usr/bin/env bash
# build.sh KIND — configures and builds one build tree, one build type per
# folder: game (the players' build: the game and its tools, optimised, no
# tests; what the README's install commands and scripts/play.sh build),
# release (with the tests and benchmarks), sanitize, or fuzz (clang, the
# libFuzzer targets only).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
targets=()
werror=(-DBL_WERROR=ON)
case "$kind" in
  game)     args=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF); werror=() ;;
  release)  args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBL_BENCH=ON) ;;
  sanitize) args=(-DCMAKE_BUILD_TYPE=Debug -DBL_SANITIZE=ON) ;;
  fuzz)     args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBL_FUZZ=ON); targets=(--target fuzzers) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$kind" "${werror[@]}" "${args[@]}" >/dev/null
cmake --build "$root/build/$kind" -j "${BL_JOBS:-$(nproc)}" "${targets[@]}"
