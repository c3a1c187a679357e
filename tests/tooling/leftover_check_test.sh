#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The leftover check of the test scripts (scripts/lib/test-processes.sh), through run_suite as
# test.sh calls it: a process that a suite leaves running is named and fails the suite, while a
# process marked by another run is never named.
#
#   bash tests/tooling/leftover_check_test.sh SOURCE_DIR
set -uo pipefail
source "$1/scripts/lib/test-processes.sh"
# As a script starts: run by the test command, this test inherits its marker, and a marker that
# is in the environment already stays exported whether or not mark_test_processes exports it.
unset SHOWSTOP_TEST_RUN
scratch=$(mktemp -d "${TMPDIR:-/tmp}/leftover-check.XXXXXX")
other="" leftover=""
cleanup() {
  local pid
  for pid in $other $leftover; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
check() {  # check WHAT COMMAND...: an ok or FAIL line
  local what=$1
  shift
  if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failures=$((failures + 1)); fi
}
names() { grep -q "^  $1 sleep: " "$2"; }
not_names() { ! grep -q "^  $1 " "$2"; }

# The processes started here do not carry the test command's marker (see above): each ends on
# its own within a minute should this test be killed before its cleanup (a check takes 10 s).

# Another run: a process marked by mark_test_processes in a shell of its own, alive throughout.
bash -c 'source "$1/scripts/lib/test-processes.sh"; mark_test_processes; exec sleep 60' \
  _ "$1" </dev/null >/dev/null 2>&1 &
other=$!
# Its marker is set once that shell has exec'd sleep.
for _ in $(seq 100); do
  [ "$(cat "/proc/$other/comm" 2>/dev/null)" = sleep ] && break
  sleep 0.05
done
check "the other run's process is running" test "$(cat "/proc/$other/comm" 2>/dev/null)" = sleep

# A suite that leaves a process of its own running, as a test that forgets one would.
leave_one() {
  sleep 60 </dev/null >/dev/null 2>&1 &
  leftover=$!
}
run_suite "fixture suite" leave_one >"$scratch/left" 2>&1
check "a suite that leaves a process running fails" test $? != 0
check "its process is named (pid $leftover)" names "$leftover" "$scratch/left"
check "the other run's process is not named (pid $other)" not_names "$other" "$scratch/left"

kill "$leftover" && wait "$leftover" 2>/dev/null
leftover=""
run_suite "fixture suite, all ended" true >"$scratch/clean" 2>&1
check "a suite that ends what it started passes beside the other run's process" test $? = 0
check "the other run's process is not named then either" not_names "$other" "$scratch/clean"

if [ "$failures" != 0 ]; then
  echo "$failures check(s) failed; the suites said:"
  cat "$scratch/left" "$scratch/clean"
  exit 1
fi
