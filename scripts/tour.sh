#!/usr/bin/env bash
# The screen tour: runs the optimised program headless on the virtual clock with the tour's input
# script (tests/fixtures/tour/tour.txt), which visits every screen a player can reach and captures
# each, then lays the captures out on one contact sheet (ImageMagick's montage).
#
# With --online, the online tour: starts the loopback try-out servers (tools/online/tryout.py: the
# web service, the catalogue and a prosody chat server) and runs the program against them on the
# real clock (they answer in real time) with tests/fixtures/tour/tour_online.txt, which signs up a
# new account, logs in to the community client and visits its screens, the leaderboards and the
# catalogue, waiting for each screen by name. The servers are stopped however the tour ends.
#
# With --spots, the spot tour: tests/fixtures/tour/spots.txt, started from a saved angler whose
# every spot is open (tests/fixtures/tour/spots-progress.dat), goes to each of the fifteen spots and
# captures its loading picture beside the first view of it in play.
#
# With --pages, the page tour: tests/fixtures/tour/pages.txt, started from a saved angler with every
# spot, species and lure family, money and two mails (tests/fixtures/tour/pages-progress.dat),
# opens every page of the paged screens (help, guide with details, shop, diary, PDA) and the pause
# menu's music row, and captures each.
#
#   scripts/tour.sh [--online | --spots | --pages] [--no-build] [--real-clock] [--out DIR] [--lang LOCALE]
#
# --real-clock plays the tour on the real clock, as a player's run goes (frames as long as the
# machine makes them), instead of the virtual clock's frames back to back.
#
# --lang sets the locale the game reads its language from (LANG, default en_US.UTF-8), e.g.
# de_DE.UTF-8 or ja_JP.UTF-8 for the tour in German or Japanese.
#
# Without --no-build the play configuration is built first, as ./play.sh does (and, online, the
# servers' tree). The captures go to DIR/shots (default build/tour/shots, online
# build/tour-online/shots, spots build/tour-spots/shots, pages build/tour-pages/shots), the sheet
# to DIR/contact-sheet.png, the program's output to DIR/log and the servers' to DIR/servers.log.
# Exits with the program's status when the run fails (a wait that ran out: status 1).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD="$ROOT/build/play"
OUT=""
PROGRESS=""
build=1
online=0
spots=0
pages=0
real_clock=0
lang=en_US.UTF-8
while (($#)); do
  case "$1" in
    --no-build) build=0 ;;
    --online) online=1 ;;
    --spots) spots=1 ;;
    --pages) pages=1 ;;
    --real-clock) real_clock=1 ;;
    --out)
      [[ $# -ge 2 ]] || { echo "tour.sh: --out needs a folder" >&2; exit 2; }
      OUT="$2"
      shift
      ;;
    --lang)
      [[ $# -ge 2 ]] || { echo "tour.sh: --lang needs a locale" >&2; exit 2; }
      lang="$2"
      shift
      ;;
    *) echo "usage: scripts/tour.sh [--online | --spots | --pages] [--no-build] [--real-clock] [--out DIR] [--lang LOCALE]" >&2; exit 2 ;;
  esac
  shift
done
((online + spots + pages > 1)) && { echo "tour.sh: --online, --spots and --pages are separate tours: choose one" >&2; exit 2; }
if ((online)); then
  OUT="${OUT:-$ROOT/build/tour-online}"
  SCRIPT="$ROOT/tests/fixtures/tour/tour_online.txt"
elif ((spots)); then
  OUT="${OUT:-$ROOT/build/tour-spots}"
  SCRIPT="$ROOT/tests/fixtures/tour/spots.txt"
  PROGRESS="$ROOT/tests/fixtures/tour/spots-progress.dat"
elif ((pages)); then
  OUT="${OUT:-$ROOT/build/tour-pages}"
  SCRIPT="$ROOT/tests/fixtures/tour/pages.txt"
  PROGRESS="$ROOT/tests/fixtures/tour/pages-progress.dat"
else
  OUT="${OUT:-$ROOT/build/tour}"
  SCRIPT="$ROOT/tests/fixtures/tour/tour.txt"
fi

if ((build)); then
  scripts/build-play.sh
  if ((online)); then
    CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1 cmake --build "$BUILD" --target test_server_tree >&2
  fi
else
  scripts/refresh-bundle.sh "$BUILD"
fi

# The game reads XDG_DATA_HOME only when it is absolute (as the XDG rules say), so DIR is made so.
OUT="$(realpath -m "$OUT")"
# A fresh Documents folder: the tour starts as a new player's first run; the spot and page tours'
# with the saved progress of their angler.
rm -rf "$OUT/shots" "$OUT/data" "$OUT/tryout"
mkdir -p "$OUT/shots" "$OUT/data"
if [[ -n "$PROGRESS" ]]; then
  mkdir -p "$OUT/data/anglecrest/Documents"
  cp "$PROGRESS" "$OUT/data/anglecrest/Documents/progress.dat"
fi
options=(--virtual-clock)
((real_clock)) && options=()
servers=""
stop_servers() {
  if [[ -n "$servers" ]]; then
    kill -TERM "$servers" 2>/dev/null || true
    wait "$servers" 2>/dev/null || true
    servers=""
  fi
}
if ((online)); then
  # Without their tree the servers answer every request with an error, and the tour would stop at
  # its first wait with the client saying the network is down.
  [[ -d "$BUILD/test_server" ]] || { echo "tour.sh: the servers' tree $BUILD/test_server is missing: run once without --no-build" >&2; exit 1; }
  # The servers run in the background until this script ends, however it ends.
  trap stop_servers EXIT
  trap 'exit 130' INT TERM
  python3 -u "$ROOT/tools/online/tryout.py" "$BUILD/test_server" "$OUT/tryout" > "$OUT/servers.log" 2>&1 &
  servers=$!
  for _ in $(seq 1 300); do
    grep -q "tryout: play with" "$OUT/servers.log" && break
    kill -0 "$servers" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "tryout: play with" "$OUT/servers.log" || { cat "$OUT/servers.log" >&2; echo "tour.sh: the servers did not start" >&2; exit 1; }
  options=(--online-config "$OUT/tryout/online.conf")
fi

status=0
XDG_DATA_HOME="$OUT/data" LANG="$lang" TZ=UTC "$BUILD/src/anglecrest" --bundle "$BUILD/bundle" --headless \
  "${options[@]}" --frames 1000000 --script "$SCRIPT" --capture-dir "$OUT/shots" \
  > "$OUT/log" 2>&1 < /dev/null || status=$?
stop_servers

shots=("$OUT"/shots/*.png)
if [[ -e "${shots[0]}" ]]; then
  montage -label '%t' -font DejaVu-Sans -pointsize 11 -geometry 240x160+4+4 -tile 6x -background '#202428' -fill white \
    "${shots[@]}" "$OUT/contact-sheet.png"
fi
if ((status != 0)); then
  tail -n 20 "$OUT/log" >&2
  exit "$status"
fi
echo "${#shots[@]} captures in $OUT/shots, contact sheet $OUT/contact-sheet.png"
