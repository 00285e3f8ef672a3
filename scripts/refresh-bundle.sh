#!/usr/bin/env bash
# Writes the sample bundle of a build folder (its "bundle" folder) with that build's content
# generator when the bundle is missing or older than the generator. The bundle is written beside
# its place and swapped in whole, so that an interrupted run never leaves a partial bundle that
# looks newer than the generator.
set -euo pipefail
BUILD="$1"
BUNDLE="$BUILD/bundle"
GENERATOR="$BUILD/tools/content/anglecrest_content"
if [[ ! -f "$BUNDLE/data" || ! -f "$BUNDLE/waypoints" || "$GENERATOR" -nt "$BUNDLE/data" ]]; then
  echo "Writing the sample bundle" >&2
  rm -rf "$BUNDLE.new"
  "$GENERATOR" --out "$BUNDLE.new" >&2
  rm -rf "$BUNDLE"
  mv "$BUNDLE.new" "$BUNDLE"
fi
