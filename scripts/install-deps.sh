#!/usr/bin/env bash
# Installs what a profile needs on Debian 12:
#   scripts/install-deps.sh play   building the program and the content generator, and playing
#   scripts/install-deps.sh test   all of it: play, plus the test, benchmark and fuzz frameworks and
#                                  every test oracle (the default)
# Idempotent: when every package is present it does nothing. Another installation holding the
# package lock is waited for (up to five minutes) instead of failing.
set -euo pipefail

PROFILE="${1:-test}"

PLAY_PACKAGES=(
  # build
  build-essential cmake ninja-build ccache pkg-config
  # libraries
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libogg-dev libvorbis-dev libopenal-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libsdl2-dev libgloox-dev libgnutls28-dev
  # network: libcurl over GnuTLS
  libcurl4-gnutls-dev
  # the player's own music: WAV, FLAC, Ogg Vorbis, Opus and MP3 decoding
  libsndfile1-dev
  # content generator: glyph sheets; Cairo draws the sprite pictures
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-droid-fallback libcairo2-dev
  # the host's alerts and views, and the kana, Hangul and ideographs of names that the game's and
  # the client's glyph sheets lack: Droid Sans Fallback (above) and a face with Hangul (Nanum, SIL
  # Open Font License)
  fonts-nanum
  # content generator: the spoken voice lines
  espeak-ng libespeak-ng-dev
)

TEST_PACKAGES=(
  # sanitizer and fuzzing runtimes
  clang libclang-rt-14-dev
  # meshes compared with a second importer (benchmarks and tests)
  libassimp-dev
  # openssl makes the tests' certificate authority
  openssl
  # the built-in font test reruns its generator on the public-domain fixed 6x10 bitmap font
  xfonts-base
  # test and benchmark frameworks
  libgtest-dev libgmock-dev libbenchmark-dev
  # benchmark comparison only
  libbullet-dev
  # test oracles
  zip unzip python3 python3-numpy libxml2-utils imagemagick sox libjpeg-turbo-progs units
  netpbm assimp-utils xvfb xauth
  # real mouse clicks and keys sent to the program's window under Xvfb (the X test extension)
  libxtst-dev
  # PNG structure check of the client's avatars, advertisement and the catalogue's pictures
  pngcheck
  # mesh format oracles: Ogre's mesh converter and upgrader, STL checker, the COLLADA 1.4.1 schema
  # (xmllint validates against it)
  ogre-1.12-tools admesh opencollada-tools
  # chat: a local XMPP server (with its DNS module, else it stops to warn) and a second client
  prosody lua-unbound python3-slixmpp
  locales tzdata
  libglm-dev
  libglu1-mesa-dev
  python3-fonttools python3-pil python3-icu
  # rotation oracle of the tackle shop's preview; iconv (libc-bin) encodes the stored names
  python3-scipy libc-bin
)

case "$PROFILE" in
  play) PACKAGES=("${PLAY_PACKAGES[@]}") ;;
  test) PACKAGES=("${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *)
    echo "install-deps.sh: unknown profile '$PROFILE' (play or test)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Runs an apt-get command, waiting while another installation holds a package lock: dpkg's lock
# through apt's own time-out, the package lists' lock by trying again, for up to five minutes.
apt_waiting() {
  local log tries=0
  log="$(mktemp)"
  while ! $SUDO apt-get -o DPkg::Lock::Timeout=300 "$@" 2>"$log"; do
    if grep -q "Could not get lock\|Unable to lock" "$log" && [ "$tries" -lt 30 ]; then
      tries=$((tries + 1))
      echo "install-deps.sh: another installation holds the package lock; waiting" >&2
      sleep 10
      continue
    fi
    cat "$log" >&2
    rm -f "$log"
    return 1
  done
  rm -f "$log"
}
apt_waiting update -qq
apt_waiting install -y -qq --no-install-recommends "${missing[@]}"
