#!/usr/bin/env bash
# Builds the host tree (build/host) and the Windows tree (build/win32), and puts the shipped
# Windows programs, stripped, in build/win32/ship.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build/host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/host -j "$jobs"

cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" >/dev/null
cmake --build build/win32 -j "$jobs"
cmake --install build/win32 --strip --prefix build/win32/ship >/dev/null
