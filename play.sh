#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and the content generator, writes the
# sample bundle when it is missing or older than the generator, then runs the game on it with the
# options given (see ./play.sh --help): in a window when a display is there, otherwise headless.
# A headless run without --frames runs 600 frames (with --script, until the script ends the run),
# and without --capture-dir it writes every 60th frame into build/play/captures/.
set -euo pipefail
cd "$(dirname "$0")"
ROOT="$PWD"

scripts/build-play.sh

BUILD="$ROOT/build/play"
BUNDLE="$BUILD/bundle"

# Headless: the program's own choice without a display, or asked for.
headless=0
[[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && headless=1
frames=0
capture=0
for option in "$@"; do
  case "$option" in
    --headless) headless=1 ;;
    --frames | --script) frames=1 ;;
    --capture-dir | --capture-every) capture=1 ;;
  esac
done
extra=()
if ((headless)); then
  ((frames)) || extra+=(--frames 600)
  ((capture)) || extra+=(--capture-every 60 --capture-dir "$BUILD/captures")
fi

exec "$BUILD/src/anglecrest" --bundle "$BUNDLE" "$@" "${extra[@]}"
