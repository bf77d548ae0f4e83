#!/usr/bin/env bash
# Lists the program's own functions that its start runs, for the linker to place together
# (app/start-order.txt; see TABLEWIT_START_ORDER in the top CMakeLists.txt). Run by hand after
# changes to what the start does, and commit the output:
#
#   tools/startorder/startorder.sh BUILD_DIR > app/start-order.txt
#
# Runs BUILD_DIR/bin/Tablewit under callgrind from a fresh folder (no config.ini, no history),
# on the X server of DISPLAY if there is one (else on the offscreen platform), for SECONDS
# (default 20: under callgrind the window paints after about 5 s) and lists, sorted, the
# mangled names of the functions of the program itself that ran. Names are the linker's own,
# so the list is kept as it is made; a name the next build lacks is skipped quietly.
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-20}
program=$build/bin/Tablewit
[ -x "$program" ] || { echo "missing $program" >&2; exit 2; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/Tablewit"
platform=offscreen
[ -n "${DISPLAY:-}" ] && platform=xcb
(
  cd "$folder"
  XDG_DATA_HOME="$folder/data" QT_QPA_PLATFORM=$platform LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    valgrind --tool=callgrind --demangle=no --compress-strings=no --callgrind-out-file="$folder/out" \
    ./Tablewit >/dev/null 2>"$folder/valgrind.log" &
  pid=$!
  sleep "$seconds"
  # The window never ends by itself: the count so far is written, then the program is ended.
  callgrind_control -d "$pid" >/dev/null 2>&1 || true
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
)
awk -v program="$folder/Tablewit" '
  /^ob=/ { object = substr($0, 4); next }
  /^fn=/ && object == program { name = substr($0, 4); if (name !~ /^0x/ && name !~ /^\(below main\)$/) print name }
' "$folder"/out* | sort -u
