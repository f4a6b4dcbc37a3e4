#!/usr/bin/env bash
# Sets up what is missing, builds the Windows program and the host build,
# and runs every test of both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j "$jobs"
cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/host -j "$jobs"

status=0
(cd build/host && ctest --output-on-failure -j "$jobs") || status=1
(cd build/win && ctest --output-on-failure -j "$jobs") || status=1
exit $status
