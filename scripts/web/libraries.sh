#!/usr/bin/env bash
# Builds the libraries the web version links, with emscripten, from Debian's own source
# packages (so Debian's patches, many of them security fixes, are in), at the versions
# Debian 12 ships, into a cache outside the checkout that every later build reuses.
#
#   bash scripts/web/libraries.sh [-j N]     build what is missing (a second run does nothing)
#
# The cache is ${JETPURR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/jetpurr/web}/<toolchain>/,
# with prefix/ (include, lib: what the game compiles and links against), sources/ (each
# source package while it is built), build/ (build folders and logs) and stamps/ (one file
# per library holding the source version it was built from; a library whose stamp matches
# is not built again).
set -euo pipefail
shopt -s inherit_errexit

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/web/toolchain.sh
. "$here/toolchain.sh"

jobs=$(nproc 2>/dev/null || echo 2)
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    *) echo "usage: bash scripts/web/libraries.sh [-j N]" >&2; exit 2 ;;
  esac
done

# Debian source package of each library, in build order (each after what it links).
libraries=(zlib libpng libogg libvorbis freetype harfbuzz sdl2 sdl2_ttf sdl2_mixer sqlite)
declare -A source_package=(
  [zlib]=zlib [libpng]=libpng1.6 [libogg]=libogg [libvorbis]=libvorbis
  [freetype]=freetype [harfbuzz]=harfbuzz [sdl2]=libsdl2 [sdl2_ttf]=libsdl2-ttf
  [sdl2_mixer]=libsdl2-mixer [sqlite]=sqlite3
)
# The archive each build installs, checked to hold WebAssembly, not host objects.
declare -A archive=(
  [zlib]=libz.a [libpng]=libpng16.a [libogg]=libogg.a [libvorbis]=libvorbis.a
  [freetype]=libfreetype.a [harfbuzz]=libharfbuzz.a [sdl2]=libSDL2.a [sdl2_ttf]=libSDL2_ttf.a
  [sdl2_mixer]=libSDL2_mixer.a [sqlite]=libsqlite3.a
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "This needs root: $*" >&2
    exit 1
  fi
}

# emscripten itself; dpkg-dev for dpkg-source; the native compiler and tclsh make
# SQLite's single-file amalgamation from its source tree.
install_missing() {
  local missing=() p
  for p in emscripten dpkg-dev cmake make gcc tcl xz-utils; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# apt-get source needs a deb-src entry; Debian's images ship only binary ones.
ensure_source_entries() {
  if apt-get source --print-uris zlib >/dev/null 2>&1; then
    return 0
  fi
  echo "Adding Debian 12's source entries: /etc/apt/sources.list.d/jetpurr-deb-src.sources"
  as_root tee /etc/apt/sources.list.d/jetpurr-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  as_root apt-get update -qq
}

# The version (without its epoch) that apt would fetch, read from the package lists.
source_version() { # source_version PACKAGE
  apt-get source --print-uris "$1" 2>/dev/null |
    sed -n "s/^'[^']*' $1_\(.*\)\.dsc .*/\1/p"
}

# Fetches PACKAGE at VERSION and unpacks it with dpkg-source -x, patches applied; prints
# the unpacked tree.
unpack() { # unpack PACKAGE VERSION
  local package=$1 version=$2 tree="$sources/$1_$2"
  if [ ! -f "$tree/.unpacked" ]; then
    rm -rf "$tree" "$sources/download-$package"
    mkdir -p "$sources/download-$package"
    (cd "$sources/download-$package" && apt-get source --download-only -qq "$package" >&2)
    dpkg-source -x "$sources/download-$package/${package}_$version.dsc" "$tree" >&2
    rm -rf "$sources/download-$package" "$sources/${package}_"*.orig*.tar.*
    touch "$tree/.unpacked"
  fi
  echo "$tree"
}

# CMake configured for emscripten, installing into the prefix, finding only the prefix.
em_cmake() { # em_cmake SOURCE BUILD [cmake args...]
  local source=$1 build=$2
  shift 2
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" "$@" >"$build.log" 2>&1 ||
    fail "$build.log"
  (emmake make -C "$build" -j "$jobs" && emmake make -C "$build" install) >>"$build.log" 2>&1 ||
    fail "$build.log"
}

# Autotools, built out of the source tree. Used where the CMake build's type-size checks
# (which read the sizes from the compiled program, a .wasm here) find nothing.
em_configure() { # em_configure SOURCE BUILD [configure args...]
  local source=$1 build=$2
  shift 2
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && CFLAGS="$cflags" emconfigure "$source/configure" --prefix="$prefix" \
    --disable-shared --enable-static "$@" &&
    emmake make -j "$jobs" && emmake make install) >"$build.log" 2>&1 || fail "$build.log"
}

fail() { # fail LOG
  tail -n 40 "$1" >&2
  echo "Failed; the whole log: $1" >&2
  exit 1
}

# Every member of an archive starts with WebAssembly's magic number "\0asm"; the first
# member stands for the archive (a host compiler slipping into a build does all or none).
check_wasm() { # check_wasm ARCHIVE
  local member magic scratch
  member=$(emar t "$1" | sed -n 1p)
  scratch=$(mktemp -d)
  (cd "$scratch" && emar x "$1" "$member")
  magic=$(od -N 4 -An -tx1 "$scratch/$member" | tr -d ' \n')
  rm -rf "$scratch"
  if [ "$magic" != "0061736d" ]; then
    echo "$1 does not hold WebAssembly objects (its first member starts with $magic)" >&2
    exit 1
  fi
}

build_zlib() { # zlib's CMake build always makes the shared library too; its configure does not
  local log="$builds/zlib.log"
  rm -rf "$builds/zlib" && cp -a "$1" "$builds/zlib"
  (cd "$builds/zlib" && CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$log" 2>&1 || fail "$log"
}

build_libpng() {
  em_cmake "$1" "$builds/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
}

build_libogg() {
  em_configure "$1" "$builds/libogg"
}

build_libvorbis() {
  em_configure "$1" "$builds/libvorbis" --disable-docs --disable-examples --disable-oggtest
}

# With its zlib support off, FreeType compiles its own copy of zlib in, whose symbols
# clash with zlib's at the link; it uses the one zlib instead.
build_freetype() {
  em_cmake "$1" "$builds/freetype" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  em_cmake "$1" "$builds/harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
}

build_sdl2() {
  em_cmake "$1" "$builds/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_sdl2_ttf() {
  em_cmake "$1" "$builds/sdl2_ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

# Ogg only, decoded by libvorbisfile linked in (not loaded at run time).
build_sdl2_mixer() {
  em_cmake "$1" "$builds/sdl2_mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
}

# SQLite's own configure runs its generators on the build machine; making the single-file
# amalgamation natively and compiling that one file with emcc does the same in half the time.
build_sqlite() {
  local log="$builds/sqlite.log" dir="$builds/sqlite"
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && CC=gcc "$1/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c &&
    emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
    emar rcs libsqlite3.a sqlite3.o &&
    install -D -m 644 libsqlite3.a "$prefix/lib/libsqlite3.a" &&
    install -D -m 644 sqlite3.h "$prefix/include/sqlite3.h" &&
    install -D -m 644 "$1/src/sqlite3ext.h" "$prefix/include/sqlite3ext.h" 2>/dev/null ||
    install -D -m 644 sqlite3ext.h "$prefix/include/sqlite3ext.h") >"$log" 2>&1 || fail "$log"
}

trap 'echo "Stopped: a step above failed${library:+ while building $library}." >&2' ERR
install_missing
ensure_source_entries
web_toolchain_env

cache=$(web_cache_dir)
prefix="$cache/prefix"
sources="$cache/sources"
builds="$cache/build"
stamps="$cache/stamps"
cflags="-O2"
mkdir -p "$prefix" "$sources" "$builds" "$stamps"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"

built=0
started=$SECONDS
for library in "${libraries[@]}"; do
  package=${source_package[$library]}
  version=$(source_version "$package")
  if [ -z "$version" ]; then
    echo "No source package $package in apt's lists (is there a deb-src entry?)" >&2
    exit 1
  fi
  if [ "$(cat "$stamps/$library" 2>/dev/null)" = "$package $version" ]; then
    continue
  fi
  echo "Building $library from $package $version ..."
  rm -f "$stamps/$library"
  t0=$SECONDS
  tree=$(unpack "$package" "$version")
  "build_$library" "$tree"
  check_wasm "$prefix/lib/${archive[$library]}"
  echo "$package $version" >"$stamps/$library"
  rm -rf "$tree" # hundreds of megabytes of sources, fetched again only for a new version
  echo "  $library built in $((SECONDS - t0)) s"
  built=$((built + 1))
done

if [ "$built" -eq 0 ]; then
  echo "The web libraries are up to date in $prefix; nothing to build."
else
  echo "Built $built libraries into $prefix in $((SECONDS - started)) s (-j $jobs)."
fi
