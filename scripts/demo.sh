#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Shows the intro presenter at work in this terminal: builds the Linux program alone, without the
# tests (the programs preset, build/programs), installing the build's programs first when any of
# them is missing, then runs it in a scratch folder on the bundled demo job file
# (demo/match.tmp) and prints the job file as the presenter hands it back. The build is quiet
# while it works; when it or its configuration fails, their own messages are shown and the exit
# code is not 0.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
showstop="$root/build/programs/bin/showstop"

# Without the tests the tree wants only the build's scope of the table in install-deps.sh.
source scripts/lib/require-programs.sh
if ! missing_programs build >/dev/null; then
  bash scripts/install-deps.sh build
fi
source scripts/lib/presets.sh
if ! configure_preset programs; then
  echo "demo.sh: the configuration of build/programs failed (its messages are above)" >&2
  exit 1
fi
if ! quietly cmake --build --preset programs --target showstop -j "$(nproc)"; then
  echo "demo.sh: the build of showstop failed (its messages are above)" >&2
  exit 1
fi

# The presenter reads match.tmp in its current folder and the settings file one folder up.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/showstop-demo.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/work"
cp demo/match.tmp "$scratch/work/match.tmp"
# A short chime for the wave path, when python3 is there to make it (it is not a program of the
# build); without a sound card it simply stays silent.
command -v python3 >/dev/null && python3 - "$scratch/work/intro.wav" <<'PY' || true
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 660 * i / 22050) * (1 - i / 11025)))
                           for i in range(11025)))
PY

echo "showstop intro.wav, in $scratch/work:"
(cd "$scratch/work" && "$showstop" intro.wav)
printf '\033[0m\n'
echo "match.tmp handed back (bytes):"
od -An -c "$scratch/work/match.tmp"
