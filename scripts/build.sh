#!/usr/bin/env bash
# build.sh KIND — configures and builds one build tree: release, sanitize,
# or fuzz (clang, the libFuzzer targets only).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
targets=()
case "$kind" in
  release)  args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) args=(-DCMAKE_BUILD_TYPE=Debug -DBL_SANITIZE=ON) ;;
  fuzz)     args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBL_FUZZ=ON); targets=(--target fuzzers) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$kind" -DBL_WERROR=ON "${args[@]}" >/dev/null
cmake --build "$root/build/$kind" -j "$(nproc)" "${targets[@]}"
