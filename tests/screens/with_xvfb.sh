#!/bin/sh
# usage: with_xvfb.sh PROGRAM [ARGS...]
#
# Runs PROGRAM as an X client on an X server of its own: Xvfb with Xinerama and two 1280 x 1024
# screens, on a display number Xvfb picks itself. The server is stopped however PROGRAM ends.
set -u
folder=$(mktemp -d "${TMPDIR:-/tmp}/tablewit-x.XXXXXX") || exit 1
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

Xvfb -displayfd 3 +xinerama -screen 0 1280x1024x24 -screen 1 1280x1024x24 -nolisten tcp \
  3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
xvfb=$!
tries=0
while ! grep -q '^[0-9]' "$folder/display" 2>/dev/null; do
  if ! kill -0 "$xvfb" 2>/dev/null || [ "$tries" -ge 200 ]; then
    echo "Xvfb did not start:" >&2
    cat "$folder/xvfb.log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$folder/display")" QT_QPA_PLATFORM=xcb "$@"
