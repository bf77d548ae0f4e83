#!/usr/bin/env bash
# Installs every Debian package Tablewit needs to build, run and test.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ make pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libjpeg62-turbo-dev libsimpleini-dev libicu-dev
  # help file compiler, and what opens it
  fp-utils xdg-utils
  # fonts the windows are laid out with
  fonts-dejavu-core
  # real-window, accessibility and screenshot checks
  xvfb xdotool imagemagick openbox dbus at-spi2-core python3-pyatspi
  # for tests only: the screen-reader session (tests/orca); speech-dispatcher carries the
  # generic output module that writes what is spoken to a file
  orca speech-dispatcher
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
