#!/usr/bin/env bash
# Sets up what building and running need, builds Tablewit and starts it.
# The program is build/bin/Tablewit; start it again with that path, no rebuild needed.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "==> Installing what the build needs (scripts/setup.sh)"
bash scripts/setup.sh

echo "==> Configuring (build/)"
# Only the program and its help: no tests (so no Qt Test), picture generators or benchmarks.
cmake -S . -B build -DBUILD_TESTING=OFF -DTABLEWIT_BUILD_TOOLS=OFF -DTABLEWIT_BUILD_BENCH=OFF

echo "==> Building build/bin/Tablewit"
cmake --build build -j"$(nproc)" --target Tablewit

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/bin/Tablewit. It is a window program and needs a graphical session:" >&2
  echo "run build/bin/Tablewit from a terminal on your desktop." >&2
  exit 1
fi
echo "==> Starting build/bin/Tablewit"
exec build/bin/Tablewit "$@"
