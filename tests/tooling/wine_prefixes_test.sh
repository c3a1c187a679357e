#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
#
# The Windows suites' prefixes (scripts/lib/wine-prefix.sh, windows-suites.sh): the base is
# $WINEPREFIX when it is set, and windows_suites runs the suite once on a 32-bit and once on a
# 64-bit prefix beside it. Wine's programs and ctest are stand-ins on PATH that record what they
# were run with; the prefixes are folders with the registry line that tells their kind.
#
#   bash tests/tooling/wine_prefixes_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
unset SHOWSTOP_TEST_RUN
scratch=$(mktemp -d "${TMPDIR:-/tmp}/wine-prefixes.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failures=0
check() {  # check WHAT COMMAND...: an ok or FAIL line
  local what=$1
  shift
  if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failures=$((failures + 1)); fi
}

base_of() {  # base_of WINEPREFIX-or-"-": what wine_prefix_base gives with it (- for unset)
  if [ "$1" = - ]; then
    env -u WINEPREFIX HOME="$scratch/home" bash -c 'source "$0"; wine_prefix_base' \
      "$source_dir/scripts/lib/wine-prefix.sh"
  else
    env WINEPREFIX="$1" HOME="$scratch/home" bash -c 'source "$0"; wine_prefix_base' \
      "$source_dir/scripts/lib/wine-prefix.sh"
  fi
}
check "the base is \$WINEPREFIX when it is set" test "$(base_of /srv/prefixes/mine)" = /srv/prefixes/mine
check "the base is ~/.wine-showstop without it" test "$(base_of -)" = "$scratch/home/.wine-showstop"

tools="$scratch/tools"
mkdir -p "$tools"
for program in wine wineboot wineserver; do
  printf '#!/bin/sh\nexit 0\n' >"$tools/$program"
  chmod +x "$tools/$program"
done
printf '#!/bin/sh\necho "$WINEARCH $WINEPREFIX $*" >>"%s"\n' "$scratch/ctest.runs" >"$tools/ctest"
chmod +x "$tools/ctest"
base="$scratch/prefix"
for arch in win32 win64; do
  mkdir -p "$base-$arch"
  printf 'WINE REGISTRY Version 2\n#arch=%s\n' "$arch" >"$base-$arch/system.reg"
done

output=$(PATH="$tools:$PATH" WINEPREFIX="$base" bash -c \
  'source "$0/scripts/lib/windows-suites.sh"; windows_suites probe -j2' "$source_dir" 2>&1)
status=$?
check "windows_suites passes when both suites pass" test "$status" = 0
expected="win32 $base-win32 --preset win32 -j2
win64 $base-win64 --preset win32 -j2"
runs=$(cat "$scratch/ctest.runs" 2>/dev/null)
check "the suite runs on the 32-bit and on the 64-bit prefix beside the base" test "$runs" = "$expected"
if [ "$runs" != "$expected" ]; then
  printf '    ran:\n%s\n    wanted:\n%s\n    output:\n%s\n' "$runs" "$expected" "$output"
fi

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
