#!/usr/bin/env bash
# Installs the Debian packages Tablewit needs.
#
#   bash scripts/setup.sh          what building, packaging and running need (the start command)
#   bash scripts/setup.sh --test   the same and the test tools (the test command)
#
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

usage() { echo "usage: $0 [--test]" >&2; exit 2; }
with_tests=0
case "${1:-}" in
  "") ;;
  --test) with_tests=1 ;;
  *) usage ;;
esac

PACKAGES=(
  # build
  cmake g++ make pkg-config
  # the linker that places the start's code together (app/start-order.txt)
  lld
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libjpeg62-turbo-dev libsimpleini-dev libicu-dev
  # the answer history: Qt's SQL module (its development files come with qt6-base-dev) and its SQLite driver
  libqt6sql6 libqt6sql6-sqlite
  # the help file compiler, the launcher that opens help, and a viewer for help.chm
  fp-utils xdg-utils xchm
  # fonts the windows are laid out with
  fonts-dejavu-core
  # the Debian package: dpkg-shlibdeps works out its Depends, file tells CPack what to strip
  dpkg-dev file
)
TEST_PACKAGES=(
  # the sanitizer and fuzzing build
  clang libclang-rt-14-dev
  # real-window, accessibility and screenshot checks
  xvfb xdotool imagemagick openbox dbus at-spi2-core python3-pyatspi
  # a headless Wayland compositor and Qt's Wayland plugin, for the program as a native
  # Wayland client
  weston qt6-wayland
  # the installed tree and the package: validators and lintian
  desktop-file-utils appstream lintian
  # the screen-reader session (tests/orca); speech-dispatcher carries the generic output
  # module that writes what is spoken to a file
  orca speech-dispatcher
  # memory and instruction counts for the benchmarks
  valgrind
)
if [ "$with_tests" = 1 ]; then
  PACKAGES+=("${TEST_PACKAGES[@]}")
fi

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
