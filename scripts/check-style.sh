#!/usr/bin/env bash
# The style checks CI runs (test.sh calls this after the tests):
#   clang-tidy with the fixed checks of .clang-tidy over every source of the tree, any finding an
#   error; and clang-format's check of every source against .clang-format, once the tree has been
#   formatted (the marker .clang-format-enforced says so; until then the format check is off).
#
#   scripts/check-style.sh             # both (the format check only with the marker)
#   scripts/check-style.sh --tidy      # clang-tidy only
#   scripts/check-style.sh --format    # the format check only, marker or not
#   scripts/check-style.sh --reformat  # formats the whole tree in place and writes the marker:
#                                      # run once, as a commit of its own, after every open branch
#                                      # has merged
# Uses the build's compile_commands.json (build/<preset>, configured here if missing).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
mode="${1:-all}"
case "$mode" in all | --tidy | --format | --reformat) ;; *) echo "usage: $0 [--tidy|--format|--reformat]" >&2; exit 2 ;; esac
cd "$QUILLOW_ROOT"
quillow_install_packages clang-tidy clang-format

# Every C++ source of ours that git knows (what the reformat and the format check cover).
sources() { git ls-files -- 'app/*.cpp' 'app/*.h' 'game/*.cpp' 'game/*.h' 'platform/*.cpp' 'platform/*.h' \
  'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h'; }
# Sources clang 14 cannot compile (it lacks C++20's parenthesised aggregate initialisation,
# which gcc builds them with): left out of clang-tidy until they are written with braces.
CLANG14_UNREADABLE='tests/game/puzzles/mechanical/sigil_wheel/WheelPieceDragTest\.cpp|tests/platform/render/FramePainterTest\.cpp|bench/painter_bench\.cpp'

status=0
if [ "$mode" = --reformat ]; then
  quillow_stage "reformat: clang-format -i over $(sources | wc -l) files"
  sources | xargs clang-format -i
  echo "The tree is formatted with .clang-format: scripts/check-style.sh checks every source against it." \
    >.clang-format-enforced
  quillow_stage "reformat: done; commit the tree and .clang-format-enforced in one commit"
  exit 0
fi

if [ "$mode" = all ] || [ "$mode" = --tidy ]; then
  [ -f "$QUILLOW_BUILD_DIR/compile_commands.json" ] || quillow_logged cmake --preset "$QUILLOW_PRESET"
  files="$(sources | grep '\.cpp$' | grep -Ev "^($CLANG14_UNREADABLE)$" | sed "s|^|$QUILLOW_ROOT/|")"
  all="$(echo "$files" | wc -l)"
  # Files that passed before exactly as the compiler sees them now (the same file, headers, flags,
  # checks and clang-tidy) are not read again: scripts/tidy-cache.py keeps their keys in the
  # machine's cache. QUILLOW_TIDY_CACHE=0 reads every file.
  tidy_cache="${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/quillow/tidy-passed"
  if [ "${QUILLOW_TIDY_CACHE:-1}" != 0 ]; then
    find "$tidy_cache" -type f -mtime +30 -delete 2>/dev/null || true
    # shellcheck disable=SC2086  # one file a word
    files="$(python3 scripts/tidy-cache.py todo --build "$QUILLOW_BUILD_DIR" --cache "$tidy_cache" --jobs "$QUILLOW_JOBS" $files)"
  fi
  todo="$(echo -n "$files" | grep -c . || true)"
  quillow_stage "tidy: clang-tidy over $todo files with $QUILLOW_JOBS jobs ($((all - todo)) of $all passed before as they are)"
  : >"$QUILLOW_BUILD_DIR/tidy.log"
  # shellcheck disable=SC2086  # one file a word
  if [ "$todo" -eq 0 ]; then
    :
  elif run-clang-tidy -p "$QUILLOW_BUILD_DIR" -j "$QUILLOW_JOBS" -quiet $files >"$QUILLOW_BUILD_DIR/tidy.log" 2>&1; then
    [ "${QUILLOW_TIDY_CACHE:-1}" = 0 ] ||
      python3 scripts/tidy-cache.py passed --build "$QUILLOW_BUILD_DIR" --cache "$tidy_cache" $files ||
      quillow_stage "tidy: could not keep the passed files in $tidy_cache"
  else
    grep -E "(error|warning): " "$QUILLOW_BUILD_DIR/tidy.log" | sort -u >&2 || true
    echo "quillow: clang-tidy found the above (whole output: $QUILLOW_BUILD_DIR/tidy.log)" >&2
    status=1
  fi
fi

if [ "$mode" = --format ] || { [ "$mode" = all ] && [ -f .clang-format-enforced ]; }; then
  quillow_stage "format: clang-format check over $(sources | wc -l) files"
  if ! sources | xargs clang-format --dry-run --Werror 2>"$QUILLOW_BUILD_DIR/format.log"; then
    grep -E "warning|error" "$QUILLOW_BUILD_DIR/format.log" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
    echo "quillow: run clang-format -i on those files (whole output: $QUILLOW_BUILD_DIR/format.log)" >&2
    status=1
  fi
elif [ "$mode" = all ]; then
  quillow_stage "format: off until the tree is formatted (scripts/check-style.sh --reformat writes .clang-format-enforced)"
fi
exit "$status"
