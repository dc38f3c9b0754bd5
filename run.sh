#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs Quillow. With no arguments it plays every
# built-in scene headless, writes snapshots to out/ and lists the achievements the scenes
# unlocked; any arguments go to the quillow program. The runs started here keep their data in
# out/data (unless QUILLOW_DATA_DIR names another folder), so `./run.sh achievements` and
# `./run.sh autoplay slide --offline` followed by `./run.sh autoplay circle` see the same player.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
quillow_install_packages
# Only the program: the tests, benchmarks and fuzz replayers are test.sh's.
quillow_build quillow
cd "$QUILLOW_ROOT"
export QUILLOW_DATA_DIR="${QUILLOW_DATA_DIR:-$QUILLOW_ROOT/out/data}"
if [ $# -eq 0 ]; then
  quillow_stage "run: every built-in scene, snapshots in out/, data in ${QUILLOW_DATA_DIR}"
  "$QUILLOW_BUILD_DIR/quillow" autoplay --snapshots out/
  exec "$QUILLOW_BUILD_DIR/quillow" achievements
fi
quillow_stage "run: quillow $*"
exec "$QUILLOW_BUILD_DIR/quillow" "$@"
