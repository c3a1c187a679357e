#!/usr/bin/env bash
# Shows the intro presenter at work in this terminal: builds the Linux program (installing what
# its tree needs first when any of it is missing), then runs it in a scratch folder on the
# bundled demo job file (demo/match.tmp) and prints the job file as the presenter hands it back.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
showstop="$root/build/host/bin/showstop"

# The Linux tree's configuration wants the programs of its tests too (see install-deps.sh).
source scripts/lib/require-programs.sh
if ! missing_programs build tests host-tests bench >/dev/null; then
  bash scripts/install-deps.sh
fi
# The host preset, as scripts/build.sh uses it, so that both share build/host.
source scripts/lib/presets.sh
configure_preset host
cmake --build --preset host --target showstop -j "$(nproc)" >/dev/null

# The presenter reads match.tmp in its current folder and the settings file one folder up.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/showstop-demo.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/work"
cp demo/match.tmp "$scratch/work/match.tmp"
# A short chime for the wave path; without a sound card it simply stays silent.
python3 - "$scratch/work/intro.wav" <<'PY' || true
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
