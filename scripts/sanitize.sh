#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Builds the host tree with AddressSanitizer and UndefinedBehaviorSanitizer (build/asan) and runs
# the whole host test suite in it: unit tests and end-to-end tests alike, so that the real
# programs run sanitized too. Any report fails the run: a sanitized program that reports ends
# with a non-zero exit code, which the tests check.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib/presets.sh
configure_preset asan
cmake --build --preset asan -j "$(nproc)"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --preset asan -j "$(nproc)"
