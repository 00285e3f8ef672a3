#!/usr/bin/env bash
# Prints where the test suite's time goes, from ctest's own timing of the last run: the 30 slowest
# tests (a test is one suite of a test program), the 15 test programs whose suites take longest
# together, and the sum of every test's time (each test program runs single-threaded, so on a
# machine not loaded by others that sum is about the CPU time the tests take).
#   scripts/test-times.sh [BUILD]    BUILD defaults to build/test
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/test}"
COSTS="$BUILD/Testing/Temporary/CTestCostData.txt"
if [[ ! -f "$COSTS" ]]; then
  echo "no timing data in $COSTS: run ctest in $BUILD first" >&2
  exit 1
fi
# The file lists "name runs average-seconds" per test until a line "---" (the failed tests follow).
awk '
  $0 == "---" { exit }
  NF == 3 { printf "%.2f %s\n", $3, $1 }
' "$COSTS" | sort -rn > "$BUILD/test-times.txt"

echo "The 30 slowest tests, one suite each (seconds):"
head -30 "$BUILD/test-times.txt" | awk '{ printf "  %8.2f  %s\n", $1, $2 }'
echo
echo "The 15 slowest test programs (seconds, all their suites):"
awk '{ name = $2; sub(/:.*/, "", name); total[name] += $1; count[name]++ }
     END { for (n in total) printf "%.2f %s %d\n", total[n], n, count[n] }' "$BUILD/test-times.txt" |
  sort -rn | head -15 | awk '{ printf "  %8.2f  %s (%d suites)\n", $1, $2, $3 }'
echo
awk '{ total += $1; n++ } END { printf "Total: %d tests, %.0f s (%.1f min) of test time\n", n, total, total / 60 }' \
  "$BUILD/test-times.txt"
