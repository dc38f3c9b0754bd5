#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test through ctest; then, as CI runs it,
# the same suite again under the address and undefined-behaviour sanitizers, and the style checks.
#
#   ./test.sh                         # the suite, the suite under the sanitizers, the style checks
#   QUILLOW_CHECKS=tests ./test.sh    # the suite only (what to run while working)
#   QUILLOW_PRESET=sanitize ./test.sh # one preset's suite only
# Arguments go to ctest. QUILLOW_JOBS=N limits the build and ctest to N jobs.
set -euo pipefail
asked_preset="${QUILLOW_PRESET:-}"
source "$(dirname "$0")/scripts/setup.sh"
checks="${QUILLOW_CHECKS:-tests sanitize style}"
[ -n "$asked_preset" ] && checks="tests"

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
    *)
      echo "quillow: unknown check '$check' in QUILLOW_CHECKS (tests, sanitize, style)" >&2
      exit 2
      ;;
  esac
done
