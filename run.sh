#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs Quillow. With no arguments it plays every
# built-in scene headless, writes snapshots to out/ and lists the achievements the scenes
# unlocked; any arguments go to the quillow program. The runs started here keep their data in
# out/data (unless QUILLOW_DATA_DIR names another folder), so `./run.sh achievements` and
# `./run.sh autoplay slide --offline` followed by `./run.sh autoplay circle` see the same player.
# `./run.sh web` builds the browser build and serves it on http://127.0.0.1:8080/.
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
# ./run.sh web [--port N]: the browser build, served with its bug report endpoint.
if [ "$1" = web ]; then
  shift
  quillow_stage "run: the browser build (cmake --preset web), served by quillow serve"
  # The page's sounds come from the native build (packed effects and spoken lines, served music).
  cmake --build "$QUILLOW_BUILD_DIR" --target quillow_web_sounds_files -j "$QUILLOW_JOBS" >/dev/null
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$QUILLOW_JOBS"
  exec "$QUILLOW_BUILD_DIR/quillow" serve --dir "$QUILLOW_ROOT/build/web" "$@"
fi
quillow_stage "run: quillow $*"
exec "$QUILLOW_BUILD_DIR/quillow" "$@"
