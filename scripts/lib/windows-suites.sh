# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the Windows suite: it runs on 32-bit Windows and on 64-bit
# Windows (WoW64), each a Wine prefix of its own beside the base (scripts/lib/wine-prefix.sh).
windows_suites_lib=$(dirname "${BASH_SOURCE[0]}")
source "$windows_suites_lib/test-processes.sh"
source "$windows_suites_lib/wine-prefix.sh"

# windows_suites WHAT CTEST_ARGUMENT...: `ctest --preset win32 CTEST_ARGUMENT...` on the win32
# and then the win64 prefix, each a suite of its own ("WHAT (win32 prefix)", see run_suite);
# false when either failed.
windows_suites() {
  local what=$1 arch status=0
  shift
  for arch in win32 win64; do
    run_suite "$what ($arch prefix)" windows_suite "$arch" "$@" || status=1
  done
  return $status
}

# windows_suite ARCH CTEST_ARGUMENT...: the Windows suite once, on the prefix of that kind (made
# here, complete before the first test).
windows_suite() {
  (
    export WINEARCH=$1
    WINEPREFIX="$(wine_prefix_base)-$1"
    export WINEPREFIX
    shift
    source "$windows_suites_lib/wine-env.sh" || exit 1
    result=0
    ctest --preset win32 "$@" || result=1
    # The prefix's persistent wineserver and Wine's services were started here: end them.
    wineserver -k >/dev/null 2>&1 || true
    exit $result
  )
}
