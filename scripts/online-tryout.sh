#!/usr/bin/env bash
# Starts the loopback servers of a local try-out of the online services (leaderboards, community
# client and chat, promotion catalogue and links) and writes build/play/tryout/online.conf, which
# points the game at them:
#   scripts/online-tryout.sh            (runs until interrupted)
#   ./play.sh --online-config build/play/tryout/online.conf
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

scripts/install-deps.sh >&2

export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1

BUILD="$ROOT/build/play"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DANGLECREST_TAP_CHEATS=OFF -DANGLECREST_TESTS=OFF -DANGLECREST_BENCH=OFF >&2
cmake --build "$BUILD" --target test_server_tree >&2

exec python3 "$ROOT/tools/online/tryout.py" "$BUILD/test_server" "$BUILD/tryout" "$@"
