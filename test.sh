#!/usr/bin/env bash
# Installs what is missing, then builds with every warning an error: the optimised play build
# (RelWithDebInfo, what ./play.sh runs: the program, the content generator and the bundle), the
# benchmarks (optimised, in scripts/bench.sh's build) and the test build (Debug, AddressSanitizer
# and UndefinedBehaviorSanitizer), in which every test runs, each with the exit-time leak check
# (scripts/run-tests.sh); then the threaded tests under ThreadSanitizer (scripts/tsan.sh). Exits
# non-zero on any failure. Prints how long each part took; scripts/test-times.sh shows the slowest
# tests afterwards.
set -euo pipefail
cd "$(dirname "$0")"
ROOT="$PWD"

scripts/install-deps.sh test

export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
# The compiler cache takes its key from the dependency file the compiler writes anyway, so that a
# miss (every compile of a clean clone) does not run the preprocessor a second time for the key.
export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The software GL's compiled shaders are kept in one cache in the test build that every test shares
# (each program would otherwise compile the same shaders again), and nothing goes to the home folder.
# (It renders in the calling thread, as the display sets up, so parallel GL tests do not contend for
# the cores.)
BUILD="$ROOT/build/test"
export MESA_SHADER_CACHE_DIR="${MESA_SHADER_CACHE_DIR:-$BUILD/mesa-shader-cache}"

phase_start=$SECONDS
took() {
  echo "$1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

PLAY="$ROOT/build/play"
cmake -S "$ROOT" -B "$PLAY" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANGLECREST_SANITIZE=OFF \
  -DANGLECREST_TAP_CHEATS=OFF -DANGLECREST_TESTS=OFF -DANGLECREST_BENCH=OFF -DANGLECREST_WERROR=ON
cmake --build "$PLAY" --target anglecrest anglecrest_content bundle
took "Build (play)"
# The tests' generated bundles come from the optimised content generator just built from the same
# tree (the same bundles in a fifth of the sanitised generator's time); the generator's own tests
# still run the test build's.
export ANGLECREST_OPTIMISED_CONTENT_GENERATOR="$PLAY/tools/content/anglecrest_content"

# The benchmarks are built where scripts/bench.sh runs them (optimised, without the tests), so that
# none of them rots unnoticed; the libraries' compiles are the play build's, from the compiler cache.
BENCH="$ROOT/build/bench"
cmake -S "$ROOT" -B "$BENCH" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANGLECREST_TESTS=OFF -DANGLECREST_WERROR=ON
cmake --build "$BENCH" --target benchmarks
took "Build (benchmarks)"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DANGLECREST_SANITIZE=ON -DANGLECREST_TAP_CHEATS=ON -DANGLECREST_WERROR=ON \
  -DANGLECREST_BENCH=OFF
cmake --build "$BUILD"
took "Build (test)"
scripts/run-tests.sh "$BUILD"
took "Tests"
"$ROOT/scripts/tsan.sh"
took "Threaded tests"
