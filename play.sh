#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and the content generator, writes the
# sample bundle when it is missing or older than the generator, then runs the game on it with the
# options given (see ./play.sh --help): in a window when a display is there, otherwise headless.
# A headless run without --frames runs 600 frames (with --script, until the script ends the run),
# and without --capture-dir it writes every 60th frame into build/play/captures/.
set -euo pipefail
cd "$(dirname "$0")"
ROOT="$PWD"

scripts/install-deps.sh play >&2

export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1

BUILD="$ROOT/build/play"
BUNDLE="$BUILD/bundle"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DANGLECREST_TAP_CHEATS=OFF -DANGLECREST_TESTS=OFF -DANGLECREST_BENCH=OFF >&2
cmake --build "$BUILD" --target anglecrest anglecrest_content >&2

# The bundle is written beside its place and swapped in whole, so that an interrupted run never
# leaves a partial bundle that looks newer than the generator.
GENERATOR="$BUILD/tools/content/anglecrest_content"
if [[ ! -f "$BUNDLE/data" || ! -f "$BUNDLE/waypoints" || "$GENERATOR" -nt "$BUNDLE/data" ]]; then
  echo "Writing the sample bundle" >&2
  rm -rf "$BUNDLE.new"
  "$GENERATOR" --out "$BUNDLE.new" >&2
  rm -rf "$BUNDLE"
  mv "$BUNDLE.new" "$BUNDLE"
fi

# Headless: the program's own choice without a display, or asked for.
headless=0
[[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && headless=1
frames=0
capture=0
for option in "$@"; do
  case "$option" in
    --headless) headless=1 ;;
    --frames | --script) frames=1 ;;
    --capture-dir | --capture-every) capture=1 ;;
  esac
done
extra=()
if ((headless)); then
  ((frames)) || extra+=(--frames 600)
  ((capture)) || extra+=(--capture-every 60 --capture-dir "$BUILD/captures")
fi

exec "$BUILD/src/anglecrest" --bundle "$BUNDLE" "$@" "${extra[@]}"
