#!/usr/bin/env bash
# Runs every test of the test build once (ctest -j, the number of CPUs). A test that fails is not
# run again, with one exception, named and narrow: LeakSanitizer's tracer thread crashing at a test
# program's exit ("Tracer caught signal") after every test in it passed. Such a test is printed and
# run once more; one that fails for any other reason, or crashes that way again, fails the run.
#   scripts/run-tests.sh [BUILD]    BUILD defaults to build/test
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/test}"
cd "$BUILD"
if ctest --output-on-failure -j "$(nproc)"; then
  exit 0
fi
# The failed tests whose output shows the tracer's crash and no failed test of their own.
mapfile -t retry < <(python3 - <<'PY'
import re
log = open("Testing/Temporary/LastTest.log", errors="replace").read()
failed = [l.split(":", 1)[1] for l in open("Testing/Temporary/LastTestsFailed.log").read().split()]
for name in failed:
    m = re.search(r'\n\d+/\d+ Test: ' + re.escape(name) + r'\n(.*?)\n"' + re.escape(name) + r'" end time', log, re.S)
    out = m.group(1) if m else ""
    tracer = "Tracer caught signal" in out
    clean = "[  PASSED  ]" in out and "[  FAILED  ]" not in out and "ERROR: AddressSanitizer" not in out \
        and "runtime error:" not in out and "detected memory leaks" not in out
    print(("RETRY " if tracer and clean else "FAIL ") + name)
PY
)
status=0
names=()
for line in "${retry[@]}"; do
  case "$line" in
    "RETRY "*) names+=("${line#RETRY }") ;;
    *) echo "failed: ${line#FAIL }"; status=1 ;;
  esac
done
if ((status)); then
  exit 1
fi
echo "LeakSanitizer's tracer crashed at the exit of ${#names[@]} test(s) after they passed; running them again:"
printf '  %s\n' "${names[@]}"
regex="^($(printf '%s\n' "${names[@]}" | sed 's/[][\.*^$+?(){}|]/\\&/g' | paste -sd'|'))\$"
ctest --output-on-failure -j "$(nproc)" -R "$regex"
