#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# jobcheck's peak memory (figures, not pass/fail): `jobcheck showstop movie.avi` in folders whose
# match.tmp holds 1, 16 and 64 MiB of short text lines, and one line of 64 MiB; `jobcheck webfetch`
# with a webfetch.dat of 64 MiB of lines. The peak is the resident set that GNU time reports.
#
#   bench/jobcheck_memory.sh      (builds jobcheck in build/host; needs /usr/bin/time)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/presets.sh
configure_preset host
cmake --build --preset host --target jobcheck >/dev/null
jobcheck=$PWD/build/host/bin/jobcheck
scratch=$(mktemp -d "${TMPDIR:-/tmp}/jobcheck-memory.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/work"

# make_job FILE MIB LINE_BYTES: two number lines, then lines of LINE_BYTES bytes and CR LF.
make_job() {
  python3 - "$@" <<'PY'
import sys
name, mib, width = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
size = mib * 1024 * 1024
with open(name, "wb") as f:
    f.write(b"0\r\n0\r\n")
    line = b"x" * width + b"\r\n"
    for _ in range(size // len(line)):
        f.write(line)
PY
}

peak() {
  local label=$1
  shift
  local report
  report=$( (cd "$scratch/work" && /usr/bin/time -f '%M %e' "$@" >/dev/null 2>"$scratch/err") 2>&1 || true)
  report=$(tail -n 1 "$scratch/err")
  printf '%-44s peak %7.1f MiB, %5.2f s\n' "$label" "$(echo "$report" | awk '{print $1 / 1024}')" \
    "$(echo "$report" | awk '{print $2}')"
}

for mib in 1 16 64; do
  make_job "$scratch/work/match.tmp" "$mib" 70
  peak "showstop, match.tmp of $mib MiB of lines" "$jobcheck" showstop movie.avi
done
make_job "$scratch/work/match.tmp" 64 $((64 * 1024 * 1024 - 8))
peak "showstop, match.tmp of one 64 MiB line" "$jobcheck" showstop movie.avi
rm -f "$scratch/work/match.tmp"
{ printf 'http://localhost/x\r\nout.html\r\n'; head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' 'x'; } \
  >"$scratch/work/webfetch.dat"
peak "webfetch, webfetch.dat of 64 MiB" "$jobcheck" webfetch
