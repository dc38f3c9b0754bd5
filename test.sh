#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test through ctest.
# QUILLOW_PRESET=sanitize ./test.sh runs the same tests under the sanitizers.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
quillow_install_packages
quillow_build
quillow_stage "test: ctest in ${QUILLOW_BUILD_DIR#"$QUILLOW_ROOT"/} with $QUILLOW_JOBS jobs"
ctest --test-dir "$QUILLOW_BUILD_DIR" --output-on-failure --timeout 600 -j "$QUILLOW_JOBS" "$@"
# The browser test follows with the default preset (QUILLOW_WEB_TEST=0 leaves it out).
if [ "$QUILLOW_PRESET" = default ] && [ "${QUILLOW_WEB_TEST:-1}" != 0 ]; then
  quillow_stage "test: the browser build in headless Chromium (scripts/web-test/run)"
  QUILLOW_JOBS="$QUILLOW_JOBS" "$QUILLOW_ROOT/scripts/web-test/run"
fi
