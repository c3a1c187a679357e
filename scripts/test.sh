#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Installs what the tests need, builds both trees and runs every test. The Windows suite runs
# twice: on 32-bit Windows and on 64-bit Windows (WoW64), each a Wine prefix of its own, made
# here and complete before the first test. Each suite must end everything it started: a process
# of its that is still alive afterwards fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
source scripts/lib/windows-suites.sh

status=0
run_suite "licence and copyright of every file (reuse lint)" reuse lint || status=1
run_suite "host tests" ctest --preset host -j "$(nproc)" || status=1
# Wine programs with windows start slowly under load: a few at a time keeps them in their bounds.
windows_suites "Windows tests, under Wine" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" || status=1
run_suite "host tests with AddressSanitizer and UndefinedBehaviorSanitizer" \
  bash scripts/sanitize.sh || status=1
run_suite "fuzz targets, a short run" bash scripts/fuzz.sh || status=1
exit $status
