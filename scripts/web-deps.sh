#!/usr/bin/env bash
# Builds the C libraries the browser build links (zlib, libspng, libjpeg-turbo, FreeType, and for
# sound libsndfile with libogg, libvorbis, FLAC and Opus, which it needs together) for
# wasm32 with Debian's emcc, from Debian's own source packages at the versions the native build
# uses (the installed -dev packages' source versions). Everything lands in one prefix,
# build/web-deps/<versions>/ (include/, lib/), which later runs reuse as it is; a copy is kept in
# ~/.cache/quillow/web-deps/ for other clones on the same machine (CI's fresh clone).
#
#   scripts/web-deps.sh            # builds what is missing, prints the prefix
#
# The sources come from `apt-get source`; a deb-src entry for the archive the machine already
# uses is added when apt has none.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEPS="$ROOT/build/web-deps"
JOBS="${QUILLOW_JOBS:-$(nproc)}"
# Debian's emcc runs its JavaScript tools with node and needs node-acorn from /usr/share/nodejs,
# which a node from elsewhere on PATH does not search.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The Debian source package and version behind each native -dev package.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || { echo "web-deps: $1 is not installed" >&2; exit 1; }
}
ZLIB_V="$(source_version zlib1g-dev)"
SPNG_V="$(source_version libspng-dev)"
JPEG_V="$(source_version libturbojpeg0-dev)"
FT_V="$(source_version libfreetype-dev)"
SNDFILE_V="$(source_version libsndfile1-dev)"
OGG_V="$(source_version libogg-dev)"
VORBIS_V="$(source_version libvorbis-dev)"
FLAC_V="$(source_version libflac-dev)"
OPUS_V="$(source_version libopus-dev)"
# Epochs ("1:") are not part of a folder name.
tag() { echo "${1#*:}"; }
PREFIX="$DEPS/zlib-$(tag "$ZLIB_V")_spng-$(tag "$SPNG_V")_jpeg-$(tag "$JPEG_V")_ft-$(tag "$FT_V")_sndfile-$(tag "$SNDFILE_V")_ogg-$(tag "$OGG_V")_vorbis-$(tag "$VORBIS_V")_flac-$(tag "$FLAC_V")_opus-$(tag "$OPUS_V")"
STAMP="$PREFIX/.complete"
if [ -f "$STAMP" ]; then
  echo "$PREFIX"
  exit 0
fi
# A fresh clone on a machine that built them before (CI) takes them from the machine's cache.
MACHINE_CACHE="${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/quillow/web-deps/$(basename "$PREFIX")"
if [ -f "$MACHINE_CACHE/.complete" ]; then
  mkdir -p "$DEPS"
  rm -rf "$PREFIX"
  cp -a "$MACHINE_CACHE" "$PREFIX"
  echo "$PREFIX"
  exit 0
fi

log() { echo "web-deps: $*" >&2; }

ensure_deb_src() {
  if apt-get source --print-uris -qq zlib >/dev/null 2>&1; then return; fi
  log "adding a deb-src entry for the archive apt already uses"
  local list=/etc/apt/sources.list.d/quillow-deb-src.sources
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: .*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/quillow-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq
}

# Unpacks source package $1 at version $2 into build/web-deps/src/ and prints its folder.
fetch_source() {
  local pkg="$1" version="$2" src="$DEPS/src"
  mkdir -p "$src"
  local upstream="${version#*:}"
  upstream="${upstream%-*}"
  local dir
  dir="$(find "$src" -maxdepth 1 -type d -name "$pkg-${upstream%%+*}*" | head -1)"
  if [ -z "$dir" ]; then
    log "apt-get source $pkg=$version"
    (cd "$src" && apt-get source -qq "$pkg=$version" >&2)
    dir="$(find "$src" -maxdepth 1 -type d -name "$pkg-${upstream%%+*}*" | head -1)"
  fi
  [ -n "$dir" ] || { log "no source folder for $pkg $version"; exit 1; }
  echo "$dir"
}

ensure_deb_src
rm -rf "$PREFIX"
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$DEPS/obj"
CFLAGS_WASM="-O2"

# zlib: its C files straight into an archive (its configure script probes the host).
ZSRC="$(fetch_source zlib "$ZLIB_V")"
log "building zlib from $ZSRC"
rm -rf "$DEPS/obj/zlib" && mkdir -p "$DEPS/obj/zlib"
for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc $CFLAGS_WASM -DHAVE_UNISTD_H -c "$ZSRC/$f.c" -o "$DEPS/obj/zlib/$f.o" &
done
wait
emar rcs "$PREFIX/lib/libz.a" "$DEPS/obj/zlib"/*.o
cp "$ZSRC/zlib.h" "$ZSRC/zconf.h" "$PREFIX/include/"

# libspng: one C file over zlib.
SSRC="$(fetch_source libspng "$SPNG_V")"
log "building libspng from $SSRC"
rm -rf "$DEPS/obj/spng" && mkdir -p "$DEPS/obj/spng"
emcc $CFLAGS_WASM -DSPNG_STATIC -I"$PREFIX/include" -c "$SSRC/spng/spng.c" -o "$DEPS/obj/spng/spng.o"
emar rcs "$PREFIX/lib/libspng.a" "$DEPS/obj/spng/spng.o"
cp "$SSRC/spng/spng.h" "$PREFIX/include/"

# libjpeg-turbo: its CMake build without SIMD (none for wasm32) and without shared libraries. Its
# type-size checks run test programs through emcmake's node emulator with a flag node 20 refuses,
# so wasm32's sizes are given.
JSRC="$(fetch_source libjpeg-turbo "$JPEG_V")"
log "building libjpeg-turbo from $JSRC"
rm -rf "$DEPS/obj/jpeg"
emcmake cmake -S "$JSRC" -B "$DEPS/obj/jpeg" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON -DWITH_JAVA=OFF \
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 -DCMAKE_C_FLAGS="$CFLAGS_WASM" >&2
cmake --build "$DEPS/obj/jpeg" -j "$JOBS" --target turbojpeg-static jpeg-static >&2
cp "$DEPS/obj/jpeg/libturbojpeg.a" "$DEPS/obj/jpeg/libjpeg.a" "$PREFIX/lib/"
cp "$JSRC/turbojpeg.h" "$JSRC/jpeglib.h" "$JSRC/jmorecfg.h" "$JSRC/jerror.h" "$DEPS/obj/jpeg/jconfig.h" "$PREFIX/include/"

# FreeType: its CMake build over the zlib above (its own copy of zlib would clash with it at link
# time), the other optional libraries off.
FSRC="$(fetch_source freetype "$FT_V")"
log "building FreeType from $FSRC"
rm -rf "$DEPS/obj/freetype"
emcmake cmake -S "$FSRC" -B "$DEPS/obj/freetype" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$PREFIX/include" \
  -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_C_FLAGS="$CFLAGS_WASM" >&2
cmake --build "$DEPS/obj/freetype" -j "$JOBS" >&2
cmake --install "$DEPS/obj/freetype" >&2

# The sound libraries. Their CMake checks run small test programs under node, which emscripten
# 3.1.6's output can only do with the module compiled at once (node 20's fetch cannot read a path),
# hence -sWASM_ASYNC_COMPILATION=0 in the flags the checks use; the libraries find each other in
# the prefix.
cmake_wasm() {
  local name="$1" src="$2"
  shift 2
  rm -rf "$DEPS/obj/$name"
  cmake -S "$src" -B "$DEPS/obj/$name" -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "-DCMAKE_C_FLAGS=$CFLAGS_WASM -sWASM_ASYNC_COMPILATION=0" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" "$@" >"$DEPS/obj/$name.log" 2>&1 &&
    cmake --build "$DEPS/obj/$name" -j "$JOBS" >>"$DEPS/obj/$name.log" 2>&1 &&
    cmake --install "$DEPS/obj/$name" >>"$DEPS/obj/$name.log" 2>&1 ||
    { log "building $name failed; see $DEPS/obj/$name.log"; tail -20 "$DEPS/obj/$name.log" >&2; return 1; }
}
OGG_SRC="$(fetch_source libogg "$OGG_V")"
VORBIS_SRC="$(fetch_source libvorbis "$VORBIS_V")"
FLAC_SRC="$(fetch_source flac "$FLAC_V")"
OPUS_SRC="$(fetch_source opus "$OPUS_V")"
SNDFILE_SRC="$(fetch_source libsndfile "$SNDFILE_V")"

# Opus: its C files straight into an archive (the 1.3.1 tarball's CMake build misses one of its
# own files), the floating-point build without the x86 intrinsics, which wasm32 has not.
build_opus() {
  log "building Opus from $OPUS_SRC"
  rm -rf "$DEPS/obj/opus" && mkdir -p "$DEPS/obj/opus" "$PREFIX/include/opus"
  local list sources=""
  list() { sed -n "/^$1 = /,/^\$/p" "$OPUS_SRC/$2" | grep -o '[A-Za-z_0-9/]*\.c'; }
  sources="$(list CELT_SOURCES celt_sources.mk) $(list SILK_SOURCES silk_sources.mk) $(list SILK_SOURCES_FLOAT silk_sources.mk)"
  sources="$sources $(list OPUS_SOURCES opus_sources.mk) $(list OPUS_SOURCES_FLOAT opus_sources.mk)"
  echo $sources | tr ' ' '\n' | (cd "$OPUS_SRC" && xargs -P "$JOBS" -I{} sh -c \
    'emcc '"$CFLAGS_WASM"' -DOPUS_BUILD -DUSE_ALLOCA -DHAVE_LRINTF -DHAVE_LRINT -Iinclude -Icelt -Isilk -Isilk/float -c {} -o "'"$DEPS/obj/opus"'/$(echo {} | tr / _).o"')
  emar rcs "$PREFIX/lib/libopus.a" "$DEPS/obj/opus"/*.o
  cp "$OPUS_SRC"/include/*.h "$PREFIX/include/opus/"
}
log "building libogg from $OGG_SRC"
build_opus &
opus_job=$!
cmake_wasm ogg "$OGG_SRC" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
log "building libvorbis and FLAC"
cmake_wasm vorbis "$VORBIS_SRC" &
vorbis_job=$!
cmake_wasm flac "$FLAC_SRC" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
  -DINSTALL_MANPAGES=OFF -DBUILD_CXXLIBS=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
wait "$vorbis_job"
wait "$opus_job"
log "building libsndfile from $SNDFILE_SRC"
cmake_wasm sndfile "$SNDFILE_SRC" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF \
  -DENABLE_MPEG=OFF -DBUILD_REGTEST=OFF -DINSTALL_MANPAGES=OFF -DENABLE_PACKAGE_CONFIG=OFF -DINSTALL_PKGCONFIG_MODULE=OFF
[ -f "$PREFIX/lib/libsndfile.a" ] || { log "libsndfile was not built"; exit 1; }

touch "$STAMP"
# Kept for other clones on this machine too (best effort).
if mkdir -p "$(dirname "$MACHINE_CACHE")" 2>/dev/null; then
  rm -rf "$MACHINE_CACHE.part" && cp -a "$PREFIX" "$MACHINE_CACHE.part" && rm -rf "$MACHINE_CACHE" &&
    mv "$MACHINE_CACHE.part" "$MACHINE_CACHE" || log "could not keep a copy in $MACHINE_CACHE"
fi
log "done"
echo "$PREFIX"
