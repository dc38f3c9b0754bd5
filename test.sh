#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test through ctest; then, as CI runs it,
# the same suite again under the address and undefined-behaviour sanitizers, the style checks and
# the browser build in headless Chromium.
#
#   ./test.sh                         # the suite, the sanitizers, the style checks, the browser test
#   QUILLOW_CHECKS=tests ./test.sh    # the suite only (what to run while working)
#   QUILLOW_PRESET=sanitize ./test.sh # one preset's suite only
#   QUILLOW_WEB_TEST=0 ./test.sh      # everything but the browser test
# Arguments go to ctest. QUILLOW_JOBS=N limits the build and ctest to N jobs.
set -euo pipefail
asked_preset="${QUILLOW_PRESET:-}"
source "$(dirname "$0")/scripts/setup.sh"
checks="${QUILLOW_CHECKS:-tests sanitize style web}"
[ -n "$asked_preset" ] && checks="tests"
[ "${QUILLOW_WEB_TEST:-1}" = 0 ] && checks="${checks//web/}"

quillow_install_packages
for check in $checks; do
  case "$check" in
    tests)
      quillow_build
      quillow_stage "test: ctest in ${QUILLOW_BUILD_DIR#"$QUILLOW_ROOT"/} with $QUILLOW_JOBS jobs"
      ctest --test-dir "$QUILLOW_BUILD_DIR" --output-on-failure --timeout 600 -j "$QUILLOW_JOBS" "$@"
      ;;
    sanitize)
      QUILLOW_PRESET=sanitize QUILLOW_CHECKS=tests "$QUILLOW_ROOT/test.sh" "$@"
      ;;
    style)
      "$QUILLOW_ROOT/scripts/check-style.sh"
      ;;
    web)
      # The browser build served by the default preset's quillow (built by the tests check).
      quillow_stage "test: the browser build in headless Chromium (scripts/web-test/run)"
      QUILLOW_JOBS="$QUILLOW_JOBS" "$QUILLOW_ROOT/scripts/web-test/run"
      ;;
    *)
      echo "quillow: unknown check '$check' in QUILLOW_CHECKS (tests, sanitize, style, web)" >&2
      exit 2
      ;;
  esac
done
