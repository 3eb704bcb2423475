#!/usr/bin/env bash
# debian-build.sh — builds the game as a Debian package build would and
# checks the result: dpkg-buildflags' hardened flags, CMAKE_BUILD_TYPE=None,
# no tests, no network, the games layout (/usr/games, /usr/share/games),
# installed into a staging folder (DESTDIR) and run from there
# (desktop/install_test.sh). The tree is build/debian.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/debian
command -v dpkg-buildflags >/dev/null || { echo "dpkg-buildflags is missing: install dpkg-dev" >&2; exit 1; }
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# As debhelper does: CMake reads no CPPFLAGS, so they go with the compiler's.
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
# No network for the build, as on a build daemon (where namespaces can be had).
offline=()
if unshare -n true 2>/dev/null; then offline=(unshare -n)
elif unshare -rn true 2>/dev/null; then offline=(unshare -rn)
else echo "debian-build.sh: no network namespace here; building with the network left as it is"
fi
"${offline[@]}" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games -DBUILD_TESTING=OFF -DBL_BENCH=OFF \
  -DBL_WERROR=ON >/dev/null
"${offline[@]}" cmake --build "$build" -j "${BL_JOBS:-$(nproc)}"
bash "$root/desktop/install_test.sh" "$build" org.bottlelanes.BottleLanes
