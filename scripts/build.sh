#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Builds the host tree (build/host) and the Windows tree (build/win32), and puts the shipped
# programs, stripped, in build/host/ship and build/win32/ship (made afresh each time).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

source scripts/lib/presets.sh

configure_preset host
cmake --build --preset host -j "$jobs"
rm -rf build/host/ship
cmake --install build/host --strip --prefix build/host/ship >/dev/null

configure_preset win32
cmake --build --preset win32 -j "$jobs"
rm -rf build/win32/ship
cmake --install build/win32 --strip --prefix build/win32/ship >/dev/null
