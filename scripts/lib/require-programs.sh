# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Sourced by scripts: the programs of the table in scripts/install-deps.sh, by scope.

# programs_of SCOPE...: a line "PROGRAM PACKAGE WHAT FOR" for each program of the table in those
# scopes (rows of a package with no program left out). The one reader of the table: the
# configuration (cmake/required_programs.cmake) calls it too. Fails when there is no table.
programs_of() {
  local table program package scope purpose wanted
  table=$(bash "$(dirname "${BASH_SOURCE[0]}")/../install-deps.sh" --table) || return 2
  if [ -z "$table" ]; then
    echo "require-programs.sh: scripts/install-deps.sh printed no table" >&2
    return 2
  fi
  while read -r program package scope purpose; do
    [ "$program" != - ] || continue
    for wanted in "$@"; do
      if [ "$scope" = "$wanted" ]; then
        printf '%s %s %s\n' "$program" "$package" "$purpose"
      fi
    done
  done <<<"$table"
  return 0
}

# missing_programs SCOPE...: prints "  PROGRAM (package PACKAGE): WHAT FOR" for each program of
# those scopes that is not there; true when none is missing.
missing_programs() {
  local rows missing="" program package purpose
  rows=$(programs_of "$@") || return 2
  while read -r program package purpose; do
    [ -n "$program" ] || continue
    if ! command -v "$program" >/dev/null; then
      missing="$missing  $program (package $package): $purpose
"
    fi
  done <<<"$rows"
  printf '%s' "$missing"
  [ -z "$missing" ]
}

# require_programs SCOPE...: stops the script, naming each missing program and its package, when
# a program of those scopes is missing.
require_programs() {
  local missing
  if ! missing=$(missing_programs "$@"); then
    echo "Programs this script runs are missing:" >&2
    printf '%s\n' "$missing" >&2
    echo "Install them with: bash scripts/install-deps.sh (as root)" >&2
    exit 1
  fi
}
