# Sourced by scripts: the programs of the table in scripts/install-deps.sh, by scope.

# missing_programs SCOPE...: prints "  PROGRAM (package PACKAGE): WHAT FOR" for each program of
# those scopes that is not there; true when none is missing.
missing_programs() {
  local table missing="" program package scope purpose wanted
  table=$(bash "$(dirname "${BASH_SOURCE[0]}")/../install-deps.sh" --table)
  while read -r program package scope purpose; do
    [ "$program" != - ] || continue
    for wanted in "$@"; do
      if [ "$scope" = "$wanted" ] && ! command -v "$program" >/dev/null; then
        missing="$missing  $program (package $package): $purpose
"
      fi
    done
  done <<<"$table"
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
