#!/usr/bin/env bash
# Builds the benchmarks in an optimised build and runs them (all, or those named).
#   scripts/bench.sh                 every benchmark
#   scripts/bench.sh process_buffer  only bench/process_buffer.cpp
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
scripts/install-deps.sh test
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
BUILD="$ROOT/build/bench"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANGLECREST_TESTS=OFF
cmake --build "$BUILD"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$BUILD"/bench/bench_*; do names+=("$(basename "$f" | sed 's/^bench_//')"); done
fi
for n in "${names[@]}"; do
  echo "== $n"
  (cd "$ROOT" && "$BUILD/bench/bench_$n")
done
