#!/usr/bin/env bash
# Sets up, builds and starts Tablewit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target Tablewit
exec build/bin/Tablewit "$@"
