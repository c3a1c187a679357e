#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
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
source scripts/lib/windows-suites.sh

cores=$(nproc)
repeat=${STRESS_REPEAT:-5}

bash scripts/build.sh

# The load runs beside the tests, not as one of them: it is started before any marker is set.
stress-ng --cpu "$cores" --timeout 2h --quiet &
load=$!
trap 'kill "$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true' EXIT

status=0
run_suite "host tests" ctest --preset host -j "$cores" || status=1
windows_suites "Windows tests, $repeat runs" -j "$cores" --repeat "until-fail:$repeat" || status=1
run_suite "sanitizer tests" bash scripts/sanitize.sh || status=1
if [ "$status" = 0 ]; then echo "== stress run: passed ($SECONDS s)"; else echo "== stress run: FAILED ($SECONDS s)"; fi
exit $status
