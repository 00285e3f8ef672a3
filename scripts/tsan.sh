#!/usr/bin/env bash
# Builds the tests that run threads with ThreadSanitizer (a separate build, without the address
# sanitizer) and runs them. Called at the end of ./test.sh; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

# The test areas whose code runs worker threads.
THREADED_TESTS=(test_online_transfer test_online_vur_transfer test_host_music)

export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
# The music test mixes through OpenAL's loopback device only. Left to choose, OpenAL also starts
# the sound server's client library, whose threads are not built for the race checker and are
# reported as racing inside it; the null output keeps the run to our own threads.
export ALSOFT_DRIVERS=null
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"

BUILD="$ROOT/build/tsan"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DANGLECREST_SANITIZE=OFF -DANGLECREST_BENCH=OFF -DANGLECREST_TAP_CHEATS=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" -DCMAKE_C_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$BUILD" --target "${THREADED_TESTS[@]}"
for t in "${THREADED_TESTS[@]}"; do
  (cd "$BUILD/tests" && "./$t")
done
