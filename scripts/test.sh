#!/usr/bin/env bash
# Installs what the tests need, builds both trees and runs every test. The Windows suite runs
# twice: on 32-bit Windows and on 64-bit Windows (WoW64), each a Wine prefix of its own, made
# here and complete before the first test. Each suite must end everything it started: a process
# of its that is still alive afterwards fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
source scripts/lib/test-processes.sh
wine_prefix_base="${WINEPREFIX:-${HOME:-/root}/.wine-showstop}"

status=0
echo "== host tests"
mark_test_processes
ctest --preset host -j "$(nproc)" || status=1
check_no_test_processes "host tests" || status=1
# Wine programs with windows start slowly under load: a few at a time keeps them in their bounds.
wine_jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
for arch in win32 win64; do
  echo "== Windows tests (under Wine, $arch prefix)"
  mark_test_processes
  (
    export WINEARCH=$arch WINEPREFIX="$wine_prefix_base-$arch"
    source scripts/lib/wine-env.sh
    result=0
    ctest --preset win32 -j "$wine_jobs" || result=1
    # The prefix's persistent wineserver and Wine's services were started here: end them.
    wineserver -k >/dev/null 2>&1 || true
    exit $result
  ) || status=1
  check_no_test_processes "Windows tests ($arch prefix)" || status=1
done
echo "== host tests with AddressSanitizer and UndefinedBehaviorSanitizer"
mark_test_processes
bash scripts/sanitize.sh || status=1
check_no_test_processes "sanitizer tests" || status=1
echo "== fuzz targets, a short run"
mark_test_processes
bash scripts/fuzz.sh || status=1
check_no_test_processes "fuzz runs" || status=1
exit $status
