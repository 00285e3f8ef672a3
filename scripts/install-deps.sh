#!/usr/bin/env bash
# Installs everything the build, the tests and the tools need on Debian 12.
# Idempotent: when every package is present it does nothing.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # libraries
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libogg-dev libvorbis-dev libopenal-dev libassimp-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libsdl2-dev libgloox-dev libgnutls28-dev
  # network: libcurl over GnuTLS; openssl makes the tests' certificate authority
  libcurl4-gnutls-dev openssl
  # content generator: glyph sheets; Cairo draws the sprite pictures
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-droid-fallback libcairo2-dev
  # the built-in font generator: the public-domain fixed 6x10 bitmap font
  xfonts-base
  # test and benchmark frameworks
  libgtest-dev libgmock-dev libbenchmark-dev
  # benchmark comparison only
  libbullet-dev
  # test oracles
  zip unzip python3 python3-numpy libxml2-utils imagemagick sox libjpeg-turbo-progs units
  netpbm assimp-utils xvfb xauth
  # the client's avatar pictures
  pngcheck
  # mesh format oracles: Ogre's mesh converter and upgrader, STL checker, COLLADA validator
  ogre-1.12-tools admesh opencollada-tools
  # chat: a local XMPP server (with its DNS module, else it stops to warn) and a second client
  prosody lua-unbound python3-slixmpp
  locales tzdata
  libglm-dev
  libglu1-mesa-dev
  python3-fonttools python3-pil python3-icu
  # PNG structure check of the client's advertisement and the catalogue's pictures
  pngcheck
  # rotation oracle of the tackle shop's preview; iconv (libc-bin) encodes the stored names
  python3-scipy libc-bin
)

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
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
