#!/usr/bin/env bash
# check-format.sh — fails when a tracked C++ file is not as the repository's
# .clang-format would write it, and names those files. Fix with `clang-format -i`.
set -uo pipefail
cd "$(dirname "$0")/.."
# Files deleted in the working tree but not yet committed are skipped.
report=$(git ls-files -z -- '*.cpp' '*.h' |
    while IFS= read -r -d '' f; do [[ -f "$f" ]] && printf '%s\0' "$f"; done |
    xargs -0 -n 40 -P 4 clang-format --dry-run --Werror 2>&1)
if [[ -n "$report" ]]; then
    grep -o '^[^:]*\.\(cpp\|h\):' <<<"$report" | sort -u | sed 's/:$/: not clang-format clean/'
    exit 1
fi
