#!/usr/bin/env bash
# Installs what the tests need, builds both trees and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
source scripts/wine-env.sh

status=0
echo "== host tests"
ctest --test-dir build/host --output-on-failure -j "$(nproc)" || status=1
echo "== Windows tests (under Wine)"
# Wine programs with windows start slowly under load: a few at a time keeps them in their bounds.
wine_jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
ctest --test-dir build/win32 --output-on-failure -j "$wine_jobs" || status=1
wineserver -k >/dev/null 2>&1 || true
echo "== host tests with AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/sanitize.sh || status=1
echo "== fuzz targets, a short run"
bash scripts/fuzz.sh || status=1
exit $status
