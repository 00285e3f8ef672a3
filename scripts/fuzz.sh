#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and AddressSanitizer in build/fuzz and runs
# each given target (all when none is given) for a number of seconds, starting from its seed
# corpus. New inputs go to build/fuzz/corpus/<target>/, crashes to build/fuzz/artifacts/.
#   scripts/fuzz.sh                      every target, 60 s each
#   scripts/fuzz.sh -t 300 zip_fuzz      only fuzz/zip_fuzz.cpp, 300 s
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

SECONDS_PER_TARGET=60
if [ "${1:-}" = "-t" ]; then
  SECONDS_PER_TARGET="$2"
  shift 2
fi

scripts/install-deps.sh test
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
BUILD="$ROOT/build/fuzz"
FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DANGLECREST_FUZZ=ON -DANGLECREST_BENCH=OFF >/dev/null

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$ROOT"/fuzz/*_fuzz.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$BUILD" --target "${names[@]}"

status=0
for n in "${names[@]}"; do
  echo "== $n (${SECONDS_PER_TARGET} s)"
  mkdir -p "$BUILD/corpus/$n" "$BUILD/artifacts/$n"
  if ! "$BUILD/fuzz/$n" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$BUILD/artifacts/$n/" "$BUILD/corpus/$n" "$ROOT/fuzz/corpus/$n"; then
    echo "!! $n found a failure: see $BUILD/artifacts/$n/"
    status=1
  fi
done
exit $status
