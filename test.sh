#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test through ctest.
# QUILLOW_PRESET=sanitize ./test.sh runs the same tests under the sanitizers.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
quillow_install_packages
quillow_build
ctest --test-dir "$QUILLOW_BUILD_DIR" --output-on-failure --timeout 600 -j "$(nproc)" "$@"
