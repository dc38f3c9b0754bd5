#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs Quillow. With no arguments it plays every
# built-in scene headless and writes snapshots to out/; any arguments go to the quillow program.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
quillow_install_packages
quillow_build
cd "$QUILLOW_ROOT"
if [ $# -eq 0 ]; then
  exec "$QUILLOW_BUILD_DIR/quillow" autoplay --snapshots out/
fi
exec "$QUILLOW_BUILD_DIR/quillow" "$@"
