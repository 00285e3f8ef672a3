#!/usr/bin/env bash
# The fishing view's census: runs the optimised program headless on the virtual clock with
# tests/fixtures/census/census.txt (a new angler's lesson, the first mission's trip with a fish let
# loose and the aiming, casting, reeling, fight, landing and catch around them), captures the
# moments each drawn element shows, then cuts the pictures docs/fishing-view-census.md names out of
# them as tests/fixtures/census/crops.txt lists (capture, crop geometry WxH+X+Y, magnification,
# picture name) and lays the captures out on a contact sheet.
#
#   scripts/census.sh [--no-build] [--out DIR] [--update-docs]
#
# The captures go to DIR/shots (default build/census/shots), the cut pictures to DIR/crops, the
# sheet to DIR/contact-sheet.png and the program's output to DIR/log. --update-docs copies the cut
# pictures over docs/fishing-view-census/ (look at each before committing it). Exits with the
# program's status when the run fails (a wait that ran out: status 1), and with 1 when a capture
# the crop list names is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD="$ROOT/build/play"
OUT="$ROOT/build/census"
SCRIPT="$ROOT/tests/fixtures/census/census.txt"
CROPS="$ROOT/tests/fixtures/census/crops.txt"
DOCS="$ROOT/docs/fishing-view-census"
build=1
update=0
while (($#)); do
  case "$1" in
    --no-build) build=0 ;;
    --update-docs) update=1 ;;
    --out)
      [[ $# -ge 2 ]] || { echo "census.sh: --out needs a folder" >&2; exit 2; }
      OUT="$2"
      shift
      ;;
    *) echo "usage: scripts/census.sh [--no-build] [--out DIR] [--update-docs]" >&2; exit 2 ;;
  esac
  shift
done

if ((build)); then
  scripts/build-play.sh
else
  scripts/refresh-bundle.sh "$BUILD"
fi

# A fresh Documents folder: the census starts as a new player's first run. The game reads
# XDG_DATA_HOME only when it is absolute.
OUT="$(realpath -m "$OUT")"
rm -rf "$OUT/shots" "$OUT/crops" "$OUT/data"
mkdir -p "$OUT/shots" "$OUT/crops" "$OUT/data"

status=0
XDG_DATA_HOME="$OUT/data" LANG=en_US.UTF-8 TZ=UTC "$BUILD/src/anglecrest" --bundle "$BUILD/bundle" --headless \
  --virtual-clock --frames 1000000 --script "$SCRIPT" --capture-dir "$OUT/shots" \
  > "$OUT/log" 2>&1 < /dev/null || status=$?
if ((status != 0)); then
  tail -n 20 "$OUT/log" >&2
  exit "$status"
fi

missing=0
while read -r capture geometry scale name; do
  [[ -z "$capture" || "$capture" == \#* ]] && continue
  if [[ ! -f "$OUT/shots/$capture.png" ]]; then
    echo "census.sh: no capture $capture for $name" >&2
    missing=1
    continue
  fi
  convert "$OUT/shots/$capture.png" -crop "$geometry" +repage -filter point -resize "$scale" \
    -strip -define png:compression-level=9 "$OUT/crops/$name.png"
done < "$CROPS"

shots=("$OUT"/shots/*.png)
montage -label '%t' -font DejaVu-Sans -pointsize 11 -geometry 240x160+4+4 -tile 8x -background '#202428' \
  -fill white "${shots[@]}" "$OUT/contact-sheet.png"

if ((update)); then
  mkdir -p "$DOCS"
  rm -f "$DOCS"/*.png
  cp "$OUT"/crops/*.png "$DOCS/"
fi
((missing)) && exit 1
echo "${#shots[@]} captures in $OUT/shots, $(ls "$OUT/crops" | wc -l) pictures in $OUT/crops, contact sheet $OUT/contact-sheet.png"
