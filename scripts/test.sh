#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest:
#   1. the normal build (g++, warnings as errors) and its whole test suite;
#   2. the same suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
#      plus a bounded run of the libFuzzer targets.
# TABLEWIT_QUICK=1 skips step 2 while developing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build -DTABLEWIT_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${TABLEWIT_QUICK:-0}" != "1" ]; then
  CC=clang CXX=clang++ cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug \
    -DTABLEWIT_SANITIZE=ON -DTABLEWIT_FUZZ=ON >/dev/null
  cmake --build build-san -j"$jobs"
  ctest --test-dir build-san --output-on-failure -j"$jobs"
fi
