#!/usr/bin/env bash
# Makes docs/presenter.png, the README's picture of the presenter at work: the Linux presenter
# runs on the demo job (demo/match.tmp) in a real xterm of 80 x 24 on a virtual X display
# (Xvfb), and the xterm window is taken when the text is typed and the presenter waits for its
# key (it has then written the cursor row into match.tmp). Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out="${1:-docs/presenter.png}"

bash scripts/install-deps.sh
source scripts/lib/require-programs.sh
require_programs picture
source scripts/lib/presets.sh
configure_preset host
cmake --build --preset host --target showstop -j "$(nproc)" >/dev/null

scratch=$(mktemp -d "${TMPDIR:-/tmp}/showstop-picture.XXXXXX")
xvfb_pid="" xterm_pid=""
cleanup() {
  set +e  # a wait gives the ended program's status: every step runs
  if [ -n "$xterm_pid" ]; then kill "$xterm_pid" 2>/dev/null; wait "$xterm_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir "$scratch/work"
cp demo/match.tmp "$scratch/work/match.tmp"
# A short pause per letter, so that the run takes a few seconds.
sed -i '1s/.*/2000000\r/' "$scratch/work/match.tmp"

# Xvfb picks a free display and names it on the pipe.
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$scratch/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$scratch/display")"

# The presenter plays intro.wav itself (silent without a sound card) and starts no player.
(cd "$scratch/work" && exec xterm -T showstop -geometry 80x24+0+0 -fa 'DejaVu Sans Mono' -fs 11 \
   -bg black -fg grey -e "$root/build/host/bin/showstop" intro.wav) </dev/null >/dev/null 2>&1 &
xterm_pid=$!

# The job file holds the row once the text is typed; the key wait follows at once.
for _ in $(seq 600); do
  if [ "$(wc -l < "$scratch/work/match.tmp")" = 1 ]; then break; fi
  sleep 0.1
done
[ "$(wc -l < "$scratch/work/match.tmp")" = 1 ] || { echo "screenshot.sh: the presenter did not finish its text" >&2; exit 1; }
sleep 1
xwd -name showstop -silent | /usr/bin/convert xwd:- -strip "$out"
echo "wrote $out (job file handed back: $(od -An -c "$scratch/work/match.tmp" | tr -s ' '))"
