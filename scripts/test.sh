#!/usr/bin/env bash
# Sets everything up and runs every test: a release build and a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Window tests run under Xvfb.
# Then the fuzz targets (clang): each replays its corpus and fuzzes a few
# seconds.
# The browser build comes first, so the release tests play it in chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== web build"
if command -v emcmake >/dev/null; then
  "$root/scripts/web.sh" --build-only
else
  echo "skipped: emscripten is not installed; the web test will say so too"
fi
for kind in release sanitize; do
  echo "== $kind build"
  "$root/scripts/build.sh" "$kind"
  echo "== $kind tests"
  (cd "$root/build/$kind" && xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --output-on-failure -j "$(nproc)")
done
echo "== fuzz build"
"$root/scripts/build.sh" fuzz
echo "== fuzz tests"
(cd "$root/build/fuzz" && ctest --output-on-failure -L fuzz -j "$(nproc)")
