#!/usr/bin/env bash
# Runs every test of the test build once (ctest -j, the number of CPUs), each with the exit-time
# leak check; a test that fails is not run again.
#   scripts/run-tests.sh [BUILD]    BUILD defaults to build/test
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/test}"
cd "$BUILD"
# The software GL's compiled shaders are shared by every test through one cache in the build.
export MESA_SHADER_CACHE_DIR="${MESA_SHADER_CACHE_DIR:-$PWD/mesa-shader-cache}"
exec ctest --output-on-failure -j "$(nproc)"
