# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run tests: every process the tests start carries a marker in its
# environment, handed down from here, so that whatever is still alive at the end is found under
# /proc, by its marker, and named.

# mark_test_processes: from now on, everything this script starts carries a marker of its own.
mark_test_processes() {
  export SHOWSTOP_TEST_RUN="$$-$(date +%s%N)"
}

# marked_processes: "pid name: command line" of each live process with this run's marker, but for
# this shell and the processes it runs in.
marked_processes() {
  local ours=" " pid=$BASHPID found name
  while [ -n "$pid" ] && [ "$pid" != 0 ]; do
    ours="$ours$pid "
    pid=$(awk '{print $4}' "/proc/$pid/stat" 2>/dev/null)
  done
  # A process's environment is readable while it lives; a zombie's is empty. The glob is
  # expanded before grep starts, so grep does not find itself.
  for found in $(grep -lzxF "SHOWSTOP_TEST_RUN=$SHOWSTOP_TEST_RUN" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${found#/proc/}
    pid=${pid%/environ}
    case "$ours" in *" $pid "*) continue ;; esac
    name=$(cat "/proc/$pid/comm" 2>/dev/null) || continue  # gone since
    printf '%s %s: %s\n' "$pid" "$name" "$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
  done
}

# check_no_test_processes WHAT: fails, naming them, when processes that WHAT started are still
# alive once those on their way out have had a few seconds to end.
check_no_test_processes() {
  local left deadline=$((SECONDS + 10))
  while left=$(marked_processes) && [ -n "$left" ] && [ $SECONDS -lt $deadline ]; do
    sleep 0.5
  done
  if [ -n "$left" ]; then
    echo "Processes started by the $1 are still running:" >&2
    sed 's/^/  /' <<<"$left" >&2
    return 1
  fi
}

# run_suite WHAT COMMAND...: runs COMMAND with a marker of its own, then checks that nothing it
# started is still running. Prints "== WHAT" before and "== WHAT: passed" (or FAILED) with its
# seconds after; false when the command or the check failed.
run_suite() {
  local what=$1 started=$SECONDS result=passed
  shift
  echo "== $what"
  mark_test_processes
  "$@" || result=FAILED
  check_no_test_processes "$what" || result=FAILED
  echo "== $what: $result ($((SECONDS - started)) s)"
  [ "$result" = passed ]
}
