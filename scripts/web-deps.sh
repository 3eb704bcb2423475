#!/usr/bin/env bash
# web-deps.sh — builds the libraries the browser build links (SDL2,
# Box2D, libpng, zlib, nlohmann-json) from Debian's source
# packages with emscripten, each into a cache folder of its own:
#   ${XDG_CACHE_HOME:-~/.cache}/bottle-lanes/web-deps/<package>-<version>
# A package whose folder is complete is not built again. Prints the
# CMAKE_FIND_ROOT_PATH the game's web build needs (the folders joined by ;).
set -euo pipefail
cache=${XDG_CACHE_HOME:-$HOME/.cache}/bottle-lanes/web-deps
jobs=${BL_WEB_DEPS_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$cache"
log() { echo "web-deps: $*" >&2; }

# Debian's sources through a private apt setup: the machine's own apt
# configuration and lists stay as they are. (The security archive's
# mirror serves no sources; the release's are enough for the browser.)
apt_dir=$cache/apt
apt_opts=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$apt_dir/sources"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=$(id -un)")
source_lists_ready() {
  [ -n "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null | head -1)" ]
}
prepare_sources() {
  source_lists_ready && return
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  cat >"$apt_dir/sources/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  log "reading Debian's source lists"
  apt-get "${apt_opts[@]}" -qq update >&2
}

# The newest source version of a package, e.g. 2.26.5+dfsg-1.
source_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# fetch PACKAGE VERSION DIR: unpacks the source into DIR/src.
fetch() {
  local pkg=$1 version=$2 dir=$3
  [ -d "$dir/src" ] && return
  rm -rf "$dir/fetch" && mkdir -p "$dir/fetch"
  (cd "$dir/fetch" && apt-get "${apt_opts[@]}" -qq source --only-source "$pkg=$version" >/dev/null)
  local tree
  tree=$(find "$dir/fetch" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$tree" "$dir/src"
  rm -rf "$dir/fetch"
}

# cmake_build DIR [cmake options...]: a CMake project's static build.
cmake_build() {
  local dir=$1
  shift
  local root_path
  root_path=$(IFS=';'; echo "${roots[*]:-}")
  emcmake cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$dir/prefix" -DCMAKE_FIND_ROOT_PATH="$root_path" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/configure.log" 2>&1 || return 1
  cmake --build "$dir/build" -j "$jobs" >"$dir/build.log" 2>&1 || return 1
  cmake --install "$dir/build" >>"$dir/build.log" 2>&1
}

# Debian's zlib source has no Windows files, which its CMake project
# lists; its own configure script builds the static library.
configure_build() {
  local dir=$1
  cp -r "$dir/src" "$dir/build"
  (cd "$dir/build" && emconfigure ./configure --static --prefix="$dir/prefix" &&
     emmake make -j "$jobs" libz.a && emmake make install) >"$dir/build.log" 2>&1
}

# build NAME DEBIAN_PACKAGE HOW [options...]: builds and installs one
# library into its cache folder, unless it is there already.
roots=()
build() {
  local name=$1 pkg=$2 how=$3
  shift 3
  local version dir
  version=$(source_version "$pkg")
  [ -n "$version" ] || { log "no Debian source for $pkg"; exit 1; }
  dir=$cache/$name-${version//[:~]/_}
  # The folder counts as built only for the same recipe (how, and its options).
  local recipe="$how $*"
  if [ ! -f "$dir/.done" ] || [ "$(cat "$dir/.done")" != "$recipe" ]; then
    log "building $name $version"
    fetch "$pkg" "$version" "$dir"
    rm -rf "$dir/build" "$dir/prefix"
    "$how" "$dir" "$@" || { log "building $name failed: see $dir/*.log"; exit 1; }
    rm -rf "$dir/build"
    echo "$recipe" >"$dir/.done"
  fi
  roots+=("$dir/prefix")
}

command -v emcmake >/dev/null || { log "emscripten is not installed"; exit 1; }
prepare_sources
build zlib zlib configure_build
build libpng libpng1.6 cmake_build -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON
build sdl2 libsdl2 cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build box2d box2d cmake_build -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build nlohmann-json nlohmann-json3 cmake_build -DJSON_BuildTests=OFF -DJSON_Install=ON
(IFS=';'; echo "${roots[*]}")
