# Sourced by scripts: require_programs SCOPE... stops the script, naming each missing program and
# its package, when a program of those scopes in the table of scripts/install-deps.sh is missing.
require_programs() {
  local table missing="" program package scope purpose wanted
  table=$(bash "$(dirname "${BASH_SOURCE[0]}")/install-deps.sh" --table)
  while read -r program package scope purpose; do
    [ "$program" != - ] || continue
    for wanted in "$@"; do
      if [ "$scope" = "$wanted" ] && ! command -v "$program" >/dev/null; then
        missing="$missing
  $program (package $package): $purpose"
      fi
    done
  done <<<"$table"
  if [ -n "$missing" ]; then
    echo "Programs this script runs are missing:$missing" >&2
    echo "Install them with: bash scripts/install-deps.sh (as root)" >&2
    exit 1
  fi
}
