#!/usr/bin/env bash
# Builds the host tree (build/host) and the Windows tree (build/win32), and puts the shipped
# Windows programs, stripped, in build/win32/ship.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

source scripts/presets.sh

configure_preset host
cmake --build --preset host -j "$jobs"

configure_preset win32
cmake --build --preset win32 -j "$jobs"
cmake --install build/win32 --strip --prefix build/win32/ship >/dev/null
