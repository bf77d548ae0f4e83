#!/usr/bin/env bash
# Installs every Debian package Tablewit needs to build, run and test.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ make pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libjpeg62-turbo-dev libsimpleini-dev libicu-dev
  # the answer history: Qt's SQL module (its development files come with qt6-base-dev) and its SQLite driver
  libqt6sql6 libqt6sql6-sqlite
  # help file compiler, and what opens it
  fp-utils xdg-utils
  # fonts the windows are laid out with
  fonts-dejavu-core
  # real-window, accessibility and screenshot checks
  xvfb xdotool imagemagick openbox dbus at-spi2-core python3-pyatspi
  # memory and instruction counts for the benchmarks
  valgrind
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
