#!/usr/bin/env bash
# Installs what is missing, then builds both configurations with every warning an error: the test
# build (Debug, AddressSanitizer and UndefinedBehaviorSanitizer), in which every test runs, and the
# optimised play build (RelWithDebInfo, the one ./play.sh runs); then the threaded tests under
# ThreadSanitizer (scripts/tsan.sh). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
ROOT="$PWD"

scripts/install-deps.sh test

export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The software GL renders in the calling thread and keeps no shader cache: a test program then has
# no driver threads of its own, so parallel GL tests do not contend for the cores, the leak checker's
# exit-time scan meets fewer threads, and nothing is left in the home folder.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
export MESA_SHADER_CACHE_DISABLE="${MESA_SHADER_CACHE_DISABLE:-true}"

PLAY="$ROOT/build/play"
cmake -S "$ROOT" -B "$PLAY" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANGLECREST_SANITIZE=OFF \
  -DANGLECREST_TAP_CHEATS=OFF -DANGLECREST_TESTS=OFF -DANGLECREST_BENCH=OFF -DANGLECREST_WERROR=ON
cmake --build "$PLAY"

BUILD="$ROOT/build/test"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DANGLECREST_SANITIZE=ON -DANGLECREST_TAP_CHEATS=ON -DANGLECREST_WERROR=ON
cmake --build "$BUILD"
cd "$BUILD"
# A failed test runs again (at most five times in all): on a loaded machine the leak checker's
# tracer thread can crash at a test program's exit ("Tracer caught signal 11") after every test in
# it passed. A real failure fails every time.
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:5
"$ROOT/scripts/tsan.sh"
