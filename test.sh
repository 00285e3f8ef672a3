#!/usr/bin/env bash
# Installs what is missing, configures, builds (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
ROOT="$PWD"

scripts/install-deps.sh

export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

BUILD="$ROOT/build/test"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DANGLECREST_SANITIZE=ON
cmake --build "$BUILD"
cd "$BUILD"
ctest --output-on-failure -j "$(nproc)"
"$ROOT/scripts/tsan.sh"
