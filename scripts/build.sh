#!/usr/bin/env bash
# build.sh KIND — configures and builds one build tree: release or sanitize.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
case "$kind" in
  release)  args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) args=(-DCMAKE_BUILD_TYPE=Debug -DBL_SANITIZE=ON) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$kind" -DBL_WERROR=ON "${args[@]}" >/dev/null
cmake --build "$root/build/$kind" -j "$(nproc)"
