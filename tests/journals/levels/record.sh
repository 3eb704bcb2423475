#!/usr/bin/env bash
# record.sh [BUILD_DIR] — after a change of version or of a shipped level:
# the level checker plays every shipped level again and writes its winning
# lines here as journals, then check.sh records the states they end in.
# Takes as long as `levelcheck --all` (some 4 minutes with 4 jobs).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../../../build/release}")
rm -f "$here"/level-*.journal
"$build/tools/levelcheck/levelcheck" --all --jobs "${JOBS:-4}" --journals "$here" >/dev/null
bash "$here/check.sh" "$build/app/bottle-lanes" --update
echo "recorded $(ls "$here"/level-*.journal | wc -l) journals in $here"
