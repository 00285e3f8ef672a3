#!/usr/bin/env bash
# Starts the loopback servers of a local try-out of the online services (leaderboards, community
# client and chat, promotion catalogue and links) and writes build/play/tryout/online.conf, which
# points the game at them:
#   scripts/online-tryout.sh            (runs until interrupted)
#   ./play.sh --online-config build/play/tryout/online.conf
# Without a display that run is headless and nothing taps: scripts/tour.sh --online plays the
# online screens headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

# play.sh installs what is missing and configures and builds the game; the server's tree is one
# more target of the same build. The servers need python3 and prosody, which the test profile holds.
"$ROOT/scripts/install-deps.sh" test >&2
"$ROOT/play.sh" --version >&2
CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1 cmake --build "$ROOT/build/play" --target test_server_tree >&2

exec python3 "$ROOT/tools/online/tryout.py" "$ROOT/build/play/test_server" "$ROOT/build/play/tryout" "$@"
