#!/usr/bin/env bash
# Installs what is missing, builds the optimised program `anglecrest` and the content generator in
# build/play, and writes the sample bundle there when it is missing or older than the generator.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

scripts/install-deps.sh play >&2

export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1

BUILD="$ROOT/build/play"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DANGLECREST_TAP_CHEATS=OFF -DANGLECREST_TESTS=OFF -DANGLECREST_BENCH=OFF >&2
cmake --build "$BUILD" --target anglecrest anglecrest_content >&2

scripts/refresh-bundle.sh "$BUILD"
