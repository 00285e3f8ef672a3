#!/usr/bin/env bash
# Rewrites the trips' committed pictures (tests/fixtures/trip*/*.png) from a fresh run, for review:
# look at each one before committing. Run from the source folder after building test_game_trip.
set -euo pipefail
cd "$(dirname "$0")/../../.."
cd build/test/tests
ANGLECREST_TRIP_REWRITE=1 ./test_game_trip --gtest_brief=1
