#!/usr/bin/env bash
# The screen tour: runs the optimised program headless on the virtual clock with the tour's input
# script (tests/fixtures/tour/tour.txt), which visits every screen a player can reach and captures
# each, then lays the captures out on one contact sheet (ImageMagick's montage).
#
#   scripts/tour.sh [--no-build] [--out DIR]
#
# Without --no-build the play configuration is built first, as ./play.sh does. The captures go to
# DIR/shots (default build/tour/shots), the sheet to DIR/contact-sheet.png, the program's output to
# DIR/log. Exits with the program's status when the run fails (a wait that ran out: status 1).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD="$ROOT/build/play"
OUT="$ROOT/build/tour"
build=1
while (($#)); do
  case "$1" in
    --no-build) build=0 ;;
    --out)
      [[ $# -ge 2 ]] || { echo "tour.sh: --out needs a folder" >&2; exit 2; }
      OUT="$2"
      shift
      ;;
    *) echo "usage: scripts/tour.sh [--no-build] [--out DIR]" >&2; exit 2 ;;
  esac
  shift
done

if ((build)); then
  scripts/build-play.sh
else
  scripts/refresh-bundle.sh "$BUILD"
fi

# A fresh Documents folder: the tour starts as a new player's first run.
rm -rf "$OUT/shots" "$OUT/data"
mkdir -p "$OUT/shots" "$OUT/data"
status=0
XDG_DATA_HOME="$OUT/data" LANG=en_US.UTF-8 TZ=UTC "$BUILD/src/anglecrest" --bundle "$BUILD/bundle" --headless \
  --virtual-clock --frames 1000000 --script "$ROOT/tests/fixtures/tour/tour.txt" --capture-dir "$OUT/shots" \
  > "$OUT/log" 2>&1 < /dev/null || status=$?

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
