# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Shared by the presenter's end-to-end scripts: a scratch folder, a tmux server of our own and
# waiting for conditions. Source it after setting `scenario`.
set -euo pipefail

fail() {
  echo "FAIL [$scenario]: $*" >&2
  if [ -n "${tmux_socket:-}" ]; then
    echo "--- screen:" >&2
    tmux -L "$tmux_socket" capture-pane -p >&2 2>/dev/null || true
  fi
  local extra
  for extra in "${diagnostics[@]}"; do
    [ -f "$extra" ] && { echo "--- $extra:" >&2; head -c 2000 "$extra" >&2; }
  done
  exit 1
}

# The scenario's last line once every step held.
pass() { echo "PASS [$scenario]"; }

# wait_until SECONDS COMMAND...: true as soon as the command succeeds, false after SECONDS.
wait_until() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  while ! "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/presenter-e2e-$scenario.XXXXXX")
work="$scratch/work"
mkdir -p "$work"
tmux_socket="presenter-$scenario-$$"
tmux_config="$scratch/tmux.conf"
printf 'set -g status off\nset -g remain-on-exit on\n' >"$tmux_config"

cleanup_steps=()
diagnostics=()
cleanup() {
  local step
  for step in "${cleanup_steps[@]}"; do eval "$step" || true; done
  tmux -L "$tmux_socket" kill-server 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# start_in_terminal COMMAND: runs the command in an 80x24 pane; its exit code lands in $scratch/rc.
start_in_terminal() {
  tmux -L "$tmux_socket" -f "$tmux_config" new-session -d -x 80 -y 24 \
    "$1; echo \$? > '$scratch/rc'"
}

screen_text() { tmux -L "$tmux_socket" capture-pane -p; }
screen_has() { screen_text | grep -qF -- "$1"; }
send_keys() { tmux -L "$tmux_socket" send-keys "$@"; }
finished() { [ -s "$scratch/rc" ]; }

# The job file once the presenter has handed it back: a single row line.
handed_back() { [ -f "$work/match.tmp" ] && grep -qaE '^ [0-9]+ '$'\r''$' "$work/match.tmp"; }

# Bytes of a file as Python's repr, to compare with exact expectations.
file_repr() { python3 -c 'import sys; print(repr(open(sys.argv[1], "rb").read()))' "$1"; }

# The close log's handle field: the 7-digit print form of a whole number.
handle_field() {
  python3 - "$1" <<'PY'
import sys
from decimal import Decimal, ROUND_HALF_UP
n = int(sys.argv[1])
if n < 10_000_000:
    print(f" {n} ", end="")
else:
    digits = len(str(n))
    kept = Decimal(n).scaleb(-(digits - 7)).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    s = str(kept)
    if len(s) > 7:  # the carry made an eighth digit
        s, digits = s[:7], digits + 1
    s = s.rstrip("0")
    mantissa = s[0] + ("." + s[1:] if len(s) > 1 else "")
    print(f" {mantissa}E+{digits - 1} ", end="")
PY
}
