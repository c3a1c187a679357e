#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Makes the README's two pictures of the presenter at work, each from a real run on the demo job
# (demo/match.tmp) on a virtual X display (Xvfb), taken when the text is typed and the presenter
# waits for its key (it has then written the cursor row into match.tmp):
#   FOLDER/presenter-windows.png  the Windows build (showstop.exe) in a real console window under
#                                 Wine (wineconsole), in a Wine desktop that draws the window's
#                                 frame as Windows does;
#   FOLDER/presenter-linux.png    the Linux build in an xterm of 80 x 24.
# FOLDER is docs unless given. Each picture must hold the console's yellow and blue. The Wine
# prefix is one of the pictures' own, $WINEPREFIX-picture (32-bit), WINEPREFIX defaulting to
# ~/.wine-showstop; it is given Wine's Marlett font, which draws the title bar's buttons.
# Installs what it needs first.
#
#   scripts/screenshot.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out="${1:-docs}"
mkdir -p "$out"
out=$(cd "$out" && pwd)

bash scripts/install-deps.sh
source scripts/lib/require-programs.sh
require_programs picture build windows
source scripts/lib/presets.sh
source scripts/lib/wine-prefix.sh
configure_preset host
cmake --build --preset host --target showstop -j "$(nproc)" >/dev/null
configure_preset win32
cmake --build --preset win32 --target showstop -j "$(nproc)" >/dev/null

WINEPREFIX="$(wine_prefix_base)-picture"
export WINEARCH=win32 WINEPREFIX
source scripts/lib/wine-env.sh
marlett=/usr/share/wine/fonts/marlett.ttf
[ -f "$marlett" ] || { echo "screenshot.sh: no $marlett (package fonts-wine)" >&2; exit 1; }
ln -sfn "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
# The console's title is the program's path: a short one, as a host application's would be.
windows_work="$WINEPREFIX/drive_c/demo"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/showstop-picture.XXXXXX")
xvfb_pid="" xterm_pid="" desktop_pid=""
cleanup() {
  set +e  # a wait gives the ended program's status: every step runs
  if [ -n "$desktop_pid" ]; then
    wineserver -k 2>/dev/null
    wait "$desktop_pid" 2>/dev/null
  fi
  if [ -n "$xterm_pid" ]; then kill "$xterm_pid" 2>/dev/null; wait "$xterm_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$scratch" "$windows_work"
}
trap cleanup EXIT

# demo_job FOLDER: the demo job with a short pause per letter, so that the run takes a few seconds.
demo_job() {
  mkdir -p "$1"
  cp demo/match.tmp "$1/match.tmp"
  sed -i '1s/.*/2000000\r/' "$1/match.tmp"
}

# wait_for_key_wait FOLDER WHAT: the job file holds the row once the text is typed; the key wait
# follows at once.
wait_for_key_wait() {
  for _ in $(seq 600); do
    if [ "$(wc -l < "$1/match.tmp")" = 1 ]; then break; fi
    sleep 0.1
  done
  [ "$(wc -l < "$1/match.tmp")" = 1 ] || { echo "screenshot.sh: $2 did not finish its text" >&2; exit 1; }
  sleep 1
}

# take WINDOW_NAME FILE BLUE: the window, as a PNG file that must show yellow and the console's
# blue; a picture without them replaces no earlier one.
take() {
  local colours colour picture="$scratch/picture.png"
  xwd -name "$1" -silent | /usr/bin/convert xwd:- -strip "$picture"
  colours=$(/usr/bin/convert "$picture" -format %c histogram:info:-)
  for colour in '#FFFF00' "$3"; do
    grep -q " $colour " <<<"$colours" || { echo "screenshot.sh: no $colour in the picture of $1" >&2; exit 1; }
  done
  mv "$picture" "$2"
  echo "wrote $2"
}

# Xvfb picks a free display and names it on the pipe.
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$scratch/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$scratch/display")"

# The Windows build. The presenter plays intro.wav itself (silent without a sound card) and
# starts no player.
rm -rf "$windows_work"
demo_job "$windows_work"
cp build/win32/bin/showstop.exe "$windows_work/"
(cd "$windows_work" && exec wine explorer /desktop=showstop,800x600 wineconsole 'C:\demo\showstop.exe' intro.wav) \
  </dev/null >"$scratch/wine.txt" 2>&1 &
desktop_pid=$!
wait_for_key_wait "$windows_work" "showstop.exe"
take 'C:\demo\showstop.exe' "$out/presenter-windows.png" '#000080'
echo "  (job file handed back: $(od -An -c "$windows_work/match.tmp" | tr -s ' '))"
wineserver -k
wait "$desktop_pid" 2>/dev/null || true
desktop_pid=""

# The Linux build.
demo_job "$scratch/work"
(cd "$scratch/work" && exec xterm -T showstop -geometry 80x24+0+0 -fa 'DejaVu Sans Mono' -fs 11 \
   -bg black -fg grey -e "$root/build/host/bin/showstop" intro.wav) </dev/null >/dev/null 2>&1 &
xterm_pid=$!
wait_for_key_wait "$scratch/work" "the Linux showstop"
take showstop "$out/presenter-linux.png" '#0000EE'
echo "  (job file handed back: $(od -An -c "$scratch/work/match.tmp" | tr -s ' '))"
