#!/usr/bin/env bash
# The whole suite on a loaded machine, to find the tests that hold only on an idle one: CPU load
# on every core beside it (stress-ng), every suite with as many tests at once as there are cores,
# and the Windows suite repeated five times on both prefixes (until a test fails). Not part of
# the test command: 8 to 11 minutes on 15 cores. Every suite must end what it started.
#
#   bash scripts/stress.sh            (after bash scripts/install-deps.sh, as root)
#   STRESS_REPEAT=2 bash scripts/stress.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/require-programs.sh
require_programs build windows tests host-tests windows-tests stress
source scripts/lib/test-processes.sh

cores=$(nproc)
repeat=${STRESS_REPEAT:-5}
wine_prefix_base="${WINEPREFIX:-${HOME:-/root}/.wine-showstop}"
started=$SECONDS

bash scripts/build.sh

# The load runs beside the tests, not as one of them: it is started before the marker is set.
stress-ng --cpu "$cores" --timeout 2h --quiet &
load=$!
trap 'kill "$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true' EXIT

status=0
report() { echo "== $1: $2 ($((SECONDS - started)) s in all)"; }

mark_test_processes
if ctest --preset host -j "$cores"; then report "host tests" passed; else report "host tests" FAILED; status=1; fi
check_no_test_processes "host tests" || status=1

for arch in win32 win64; do
  mark_test_processes
  if (
    export WINEARCH=$arch WINEPREFIX="$wine_prefix_base-$arch"
    source scripts/lib/wine-env.sh
    result=0
    ctest --preset win32 -j "$cores" --repeat "until-fail:$repeat" || result=1
    wineserver -k >/dev/null 2>&1 || true
    exit $result
  ); then
    report "Windows tests, $arch prefix, $repeat runs" passed
  else
    report "Windows tests, $arch prefix, $repeat runs" FAILED
    status=1
  fi
  check_no_test_processes "Windows tests ($arch prefix)" || status=1
done

mark_test_processes
if bash scripts/sanitize.sh; then report "sanitizer tests" passed; else report "sanitizer tests" FAILED; status=1; fi
check_no_test_processes "sanitizer tests" || status=1
exit $status
