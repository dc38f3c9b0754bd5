#!/usr/bin/env bash
# Draws the pictures in docs/snapshots again with this build: plays the runs listed in
# docs/snapshots/runs.txt and copies over every picture of the folder with what the run drew now.
# Pictures the runs draw that the folder does not have are listed, not added (copy one in by hand
# to show it in a README). Rerun it whenever what the scenes draw changes.
#
#   scripts/update-doc-pictures.sh            # build quillow, redraw, say what changed
#   scripts/update-doc-pictures.sh --check    # only compare: exit 1 when a picture is stale
#   scripts/update-doc-pictures.sh --enforce  # redraw, then let DocPicturesTest hold the folder
#                                             # to the build from now on (docs/snapshots/CHECKED)
set -euo pipefail
source "$(dirname "$0")/setup.sh"
mode="${1:-update}"
case "$mode" in update | --check | --enforce) ;; *) echo "usage: $0 [--check|--enforce]" >&2; exit 2 ;; esac

quillow_build quillow
docs="$QUILLOW_ROOT/docs/snapshots"
work="$(mktemp -d "${TMPDIR:-/tmp}/quillow-doc-pictures-XXXXXX")"
trap 'rm -rf "$work"' EXIT

quillow_stage "draw: the runs in docs/snapshots/runs.txt"
run=0
while read -r line; do
  line="${line%%#*}"
  [ -z "${line// }" ] && continue
  run=$((run + 1))
  args="${line%% rename *}"
  rename=""
  [ "$args" != "$line" ] && rename="${line#* rename }"
  # shellcheck disable=SC2086  # the run's arguments are words
  "$QUILLOW_BUILD_DIR/quillow" $args --data-dir "$work/data-$run" --snapshots "$work/run-$run" >"$work/run-$run.log" 2>&1 \
    || { echo "quillow: the run '$args' failed:" >&2; cat "$work/run-$run.log" >&2; exit 1; }
  for shot in "$work/run-$run"/*.png; do
    name="$(basename "$shot")"
    if [ -n "$rename" ]; then
      from="${rename%% *}"
      to="${rename#* }"
      name="$to${name#"$from"}"
    fi
    cp "$shot" "$work/$name"
  done
done <"$docs/runs.txt"

changed=0
for picture in "$docs"/*.png; do
  name="$(basename "$picture")"
  if [ ! -f "$work/$name" ]; then
    echo "not drawn by any run: docs/snapshots/$name" >&2
    changed=1
  elif ! cmp -s "$work/$name" "$picture"; then
    echo "changed: docs/snapshots/$name"
    changed=1
    [ "$mode" != --check ] && cp "$work/$name" "$picture"
  fi
done
extra=0
for shot in "$work"/*.png; do
  [ -f "$docs/$(basename "$shot")" ] || extra=$((extra + 1))
done
[ "$extra" -gt 0 ] && echo "$extra more pictures drawn that docs/snapshots does not keep (QUILLOW_KEEP_SHOTS=DIR keeps them all)"
[ -n "${QUILLOW_KEEP_SHOTS:-}" ] && mkdir -p "$QUILLOW_KEEP_SHOTS" && cp "$work"/*.png "$QUILLOW_KEEP_SHOTS"/
if [ "$mode" = --check ]; then
  [ "$changed" -eq 0 ] && quillow_stage "check: docs/snapshots is what the build draws"
  exit "$changed"
fi
if [ "$mode" = --enforce ]; then
  echo "Written by scripts/update-doc-pictures.sh --enforce: DocPicturesTest compares every picture here with the build." >"$docs/CHECKED"
  quillow_stage "enforce: DocPicturesTest now holds docs/snapshots to the build"
fi
quillow_stage "done: $([ "$changed" -eq 0 ] && echo "no picture changed" || echo "pictures updated; commit docs/snapshots")"
