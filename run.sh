#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs Quillow. With no arguments it plays every
# built-in scene headless and writes snapshots to out/; any arguments go to the quillow program.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
quillow_install_packages
quillow_build
cd "$QUILLOW_ROOT"
if [ -x "$QUILLOW_BUILD_DIR/quillow" ]; then
  if [ $# -eq 0 ]; then
    exec "$QUILLOW_BUILD_DIR/quillow" autoplay --snapshots out/
  fi
  exec "$QUILLOW_BUILD_DIR/quillow" "$@"
fi
# Until the program exists, run the smallest headless scene and print its log.
exec "$QUILLOW_BUILD_DIR/bench/../tests/platform_tests" --gtest_filter='HeadlessHost*' --gtest_brief=1
