#!/usr/bin/env bash
# Installs the Debian packages Quillow builds with (only the missing ones), then configures and
# builds one CMake preset. Sourced by run.sh and test.sh; QUILLOW_PRESET picks the preset.
set -euo pipefail

QUILLOW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QUILLOW_PRESET="${QUILLOW_PRESET:-default}"

QUILLOW_PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcpp-httplib-dev libssl-dev libcurl4-openssl-dev
  libturbojpeg0-dev libspng-dev libstb-dev libfmt-dev libicu-dev libglm-dev
  libsdl2-dev fonts-dejavu-core
  libsndfile1-dev
  libfreetype-dev fonts-noto-cjk
  xvfb xauth
)
# The fuzz preset builds with clang and its libFuzzer runtime; no other build needs them.
if [ "$QUILLOW_PRESET" = fuzz ]; then
  QUILLOW_PACKAGES+=(clang libclang-rt-14-dev)
fi

quillow_install_packages() {
  local missing=()
  for p in "${QUILLOW_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" \
    || { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
}

quillow_build() {
  cd "$QUILLOW_ROOT"
  cmake --preset "$QUILLOW_PRESET" >/dev/null
  cmake --build --preset "$QUILLOW_PRESET" -j "$(nproc)"
}

QUILLOW_BUILD_DIR="$QUILLOW_ROOT/build/$QUILLOW_PRESET"
