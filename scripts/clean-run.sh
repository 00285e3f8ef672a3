#!/usr/bin/env bash
# Measures the suite's budget as CI meets it: clones this checkout's committed state into a fresh
# folder and runs its ./test.sh there with an empty compiler cache, on the CPUs given (all of them
# by default), then prints the wall and CPU times and the slowest tests.
#   scripts/clean-run.sh [CPUS] [FOLDER]
#     CPUS    a taskset list standing for the machine, e.g. 0,1 for a 2-core one
#     FOLDER  where the clone goes (default: a new temporary folder; kept for a look afterwards)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
CPUS="${1:-}"
FOLDER="${2:-$(mktemp -d /tmp/anglecrest-clean-run-XXXXXX)}"

git clone --quiet --no-hardlinks "$ROOT" "$FOLDER/clone"
git -C "$FOLDER/clone" checkout --quiet "$(git rev-parse HEAD)"
mkdir -p "$FOLDER/ccache"
runner=()
if [[ -n "$CPUS" ]]; then
  runner=(taskset -c "$CPUS")
fi
echo "Running a clean clone's ./test.sh in $FOLDER (CPUs: ${CPUS:-all}); log: $FOLDER/test.log"
status=0
CCACHE_DIR="$FOLDER/ccache" /usr/bin/time -v -o "$FOLDER/time.txt" "${runner[@]}" "$FOLDER/clone/test.sh" \
  > "$FOLDER/test.log" 2>&1 || status=$?
echo "./test.sh exit status: $status"
grep -E "Elapsed \(wall clock\)|User time|System time|Percent of CPU" "$FOLDER/time.txt"
awk '/User time/ { u = $4 } /System time/ { s = $4 } END { printf "CPU (user+sys): %.0f s = %.1f min\n", u + s, (u + s) / 60 }' \
  "$FOLDER/time.txt"
grep -E "^(Build|Tests|Threaded tests) took" "$FOLDER/test.log" || true
"$FOLDER/clone/scripts/test-times.sh" "$FOLDER/clone/build/test" || true
exit "$status"
