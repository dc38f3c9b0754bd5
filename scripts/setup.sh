#!/usr/bin/env bash
# Installs the Debian packages Quillow builds with (only the missing ones), then configures and
# builds one CMake preset. Sourced by run.sh and test.sh; QUILLOW_PRESET picks the preset.
set -euo pipefail

QUILLOW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QUILLOW_PRESET="${QUILLOW_PRESET:-default}"

QUILLOW_PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev libcpp-httplib-dev libssl-dev libcurl4-openssl-dev
  libturbojpeg0-dev libspng-dev libstb-dev libfmt-dev libicu-dev libglm-dev
  libsdl2-dev fonts-dejavu-core
  libsndfile1-dev libfluidsynth-dev timgm6mb-soundfont sound-theme-freedesktop libespeak-ng-dev
  libfreetype-dev libfontconfig-dev fonts-noto-cjk
  xvfb xauth
  # The browser build and its test: emscripten, apt-get source (dpkg-dev), the CJK font subset,
  # headless Chromium; the codecs libsndfile brings, whose versions the browser build's copies take.
  emscripten dpkg-dev python3-fonttools chromium libogg-dev libvorbis-dev libflac-dev libopus-dev
)
# The fuzz preset builds with clang and its libFuzzer runtime; no other build needs them.
if [ "$QUILLOW_PRESET" = fuzz ]; then
  QUILLOW_PACKAGES+=(clang libclang-rt-14-dev)
fi

# One line per stage on stderr (stdout stays the program's); the tools' own output goes to
# build/<preset>/build.log, shown when they fail.
quillow_stage() { echo "quillow: $*" >&2; }

quillow_install_packages() {
  local missing=()
  for p in "${QUILLOW_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    quillow_stage "packages: all ${#QUILLOW_PACKAGES[@]} installed"
    return 0
  fi
  quillow_stage "packages: installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" \
    || { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
}

# Runs a command with its output in the build log; on failure shows the log's end and fails.
quillow_logged() {
  mkdir -p "$QUILLOW_BUILD_DIR"
  if ! "$@" >>"$QUILLOW_BUILD_DIR/build.log" 2>&1; then
    echo "quillow: failed: $* (last lines of $QUILLOW_BUILD_DIR/build.log:)" >&2
    tail -n 60 "$QUILLOW_BUILD_DIR/build.log" >&2
    return 1
  fi
}

# Configures the preset and builds the given targets (all of them when none are given: the game,
# the tests, the benchmarks and the fuzz replayers).
quillow_build() {
  cd "$QUILLOW_ROOT"
  mkdir -p "$QUILLOW_BUILD_DIR"
  : >"$QUILLOW_BUILD_DIR/build.log"
  quillow_stage "configure: preset $QUILLOW_PRESET in ${QUILLOW_BUILD_DIR#"$QUILLOW_ROOT"/}"
  quillow_logged cmake --preset "$QUILLOW_PRESET"
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  quillow_stage "build: ${*:-every target} with $QUILLOW_JOBS jobs (log: ${QUILLOW_BUILD_DIR#"$QUILLOW_ROOT"/}/build.log)"
  quillow_logged cmake --build --preset "$QUILLOW_PRESET" -j "$QUILLOW_JOBS" "${targets[@]}"
}

QUILLOW_BUILD_DIR="$QUILLOW_ROOT/build/$QUILLOW_PRESET"
# Parallel jobs for the build and ctest: QUILLOW_JOBS, else the machine's cores.
QUILLOW_JOBS="${QUILLOW_JOBS:-$(nproc)}"
