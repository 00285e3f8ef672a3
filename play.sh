#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and the sample content it runs on, then
# runs the game: in a window when a display is there, otherwise headless. Options are passed on to
# the program (see ./play.sh --help); without --frames a headless run goes until its input script
# ends the application, so give --frames N for a fixed number of frames.
set -euo pipefail
cd "$(dirname "$0")"
ROOT="$PWD"

scripts/install-deps.sh >&2

export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1

BUILD="$ROOT/build/play"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DANGLECREST_TESTS=OFF -DANGLECREST_BENCH=OFF >&2
# The program and, where the content generator exists, the bundle it writes.
cmake --build "$BUILD" >&2
mkdir -p "$BUILD/bundle"

exec "$BUILD/src/anglecrest" --bundle "$BUILD/bundle" "$@"
