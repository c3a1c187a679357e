# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Sourced by the scripts that build: configures a tree from CMakePresets.json, the one place
# where each tree's generator, compiler and options are written down.

# quietly COMMAND...: runs the command with its standard output held back (CMake's configure
# log, and ninja's, which holds the compiler's and the linker's messages); when the command
# fails, that output is shown on standard error, so that a failure says why. Its standard error
# goes through as it comes. Gives the command's exit code.
quietly() {
  local log code=0
  log=$(mktemp "${TMPDIR:-/tmp}/quietly.XXXXXX")
  "$@" >"$log" || code=$?
  [ "$code" = 0 ] || cat "$log" >&2
  rm -f "$log"
  return "$code"
}

# configure_preset NAME: configures build/NAME quietly (its log shown when it fails); a tree that
# an older layout configured with another compiler is configured afresh, since CMake keeps the
# compiler a tree was made with.
configure_preset() {
  local name=$1 tree="build/$1"
  if [ "$name" = win32 ] && [ -f "$tree/CMakeCache.txt" ] &&
     ! grep -qs 'CMAKE_CXX_COMPILER ".*-win32"' "$tree"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
    echo "build/$name: made with another compiler, configured afresh"
    rm -rf "$tree/CMakeCache.txt" "$tree/CMakeFiles"
  fi
  quietly cmake --preset "$name"
}
