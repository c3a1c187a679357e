#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The Windows build of the presenter under Wine, in a real console (tmux), with an X display
# (Xvfb) so that the stand-in player's window is a real top-level window.
#
#   wine.sh SCENARIO SOURCE_DIR SHOWSTOP_EXE PLAYER_EXE DISPLAY_NUMBER
#   (PRESENTER_WINEPREFIX: the Wine prefix of these tests, made on first use)
#
#   closes  Winamp from the settings file: the wait ends when its window shows, the close log
#           holds the found lines and the closing line with its real handle, the player closes
#   hangs   a RealPlayer that never answers WM_CLOSE does not hold the presenter past its bound
#   wave    a wave file starts no player, waits for no window and closes nothing
#   order   the calls of the closes run and of a wave file's run, traced by Wine (+relay), come
#           in the order of the run's steps, and the job file is read once, after the media step
set -euo pipefail
scenario=$1
source_dir=$2
showstop=$3
player=$4
display=$5
source "$(dirname "$0")/common.sh"
# An X display of our own: the first free one from DISPLAY_NUMBER up to 59.
stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || return 0
  wait_until 5 bash -c "! kill -0 $xvfb_pid 2>/dev/null" || kill -KILL "$xvfb_pid" 2>/dev/null
}
cleanup_steps+=(stop_xvfb)
xvfb_pid=""
for candidate in $(seq "$display" 59); do
  [ ! -e "/tmp/.X$candidate-lock" ] || continue
  Xvfb ":$candidate" -screen 0 800x600x16 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if wait_until 10 bash -c "[ -e /tmp/.X11-unix/X$candidate ] || ! kill -0 $xvfb_pid 2>/dev/null" &&
     kill -0 "$xvfb_pid" 2>/dev/null; then
    display=$candidate
    break
  fi
  stop_xvfb
  xvfb_pid=""
done
[ -n "$xvfb_pid" ] || fail "no free X display from :$5 to :59"
# Every Wine process of the test, Wine's desktop process among them, draws on it.
export DISPLAY=":$display"

# A Wine prefix of these tests alone: its desktop process and its windows are not shared with
# Wine programs that other tests run at the same time.
# Each test starts it afresh, so that its desktop process draws on this test's display, and
# stops it at the end with every player still running in it.
# It is of the same kind (32 or 64-bit Windows) as the suite's prefix, and named by its kind, so
# that the suite's runs on both kinds do not share it.
if [ -f "${WINEPREFIX:-}/system.reg" ]; then
  WINEARCH=$(sed -n 's/^#arch=//p' "$WINEPREFIX/system.reg")
  export WINEARCH
fi
export WINEPREFIX="${PRESENTER_WINEPREFIX:-${TMPDIR:-/tmp}/wine-showstop-presenter-e2e}${WINEARCH:+-$WINEARCH}"
mkdir -p "$(dirname "$WINEPREFIX")"
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
cleanup_steps+=("wineserver -k >/dev/null 2>&1")
# Wine's background processes outlive a single command: they must not inherit this script's
# output, or whoever reads that output waits for them.
source "$source_dir/scripts/lib/wine-env.sh" </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1 || true

note="$scratch/player-note.txt"
win_note=$(winepath -w "$note" 2>/dev/null)
win_player=$(winepath -w "$player" 2>/dev/null)
diagnostics+=("$note" "$scratch/wine-stderr.txt" "$scratch/showstop.log")
cp "$showstop" "$work/showstop.exe"
printf '0\r\n0\r\nHello from the presenter\r\nsecond line\r\n' >"$work/match.tmp"

case $scenario in
  closes | order)
    printf 'WinAmpPath=%s closes %s 1500 "Fixture Song - Winamp"\r\n' "$win_player" "$win_note" >"$scratch/zol.cnf"
    media=song.mp3 ;;
  hangs)
    printf 'RealPlayerPath=%s hangs %s 0 "RealPlayer: hung fixture"\r\n' "$win_player" "$win_note" >"$scratch/zol.cnf"
    media=clip.rm ;;
  wave)
    printf 'WinAmpPath=%s closes %s 0 "Fixture - Winamp"\r\nRealPlayerPath=%s closes %s 0 "RealPlayer: x"\r\n' \
      "$win_player" "$win_note" "$win_player" "$win_note" >"$scratch/zol.cnf"
    # A short silent wave file.
    python3 -c 'import wave,sys; w=wave.open(sys.argv[1],"wb"); w.setnchannels(1); w.setsampwidth(1); w.setframerate(8000); w.writeframes(b"\x80"*800); w.close()' "$work/intro.wav"
    media=intro.wav ;;
  *) fail "unknown scenario" ;;
esac
cp "$scratch/zol.cnf" "$scratch/zol.cnf.before"

# The order scenario's runs are traced: each call into a Windows library is a line of stderr.
trace_calls=""
[ "$scenario" = order ] && trace_calls="WINEDEBUG=+relay"
start_in_terminal "cd '$work' && $trace_calls wine showstop.exe $media 2>'$scratch/wine-stderr.txt'"
started_at=$SECONDS
wait_until 60 handed_back || fail "the job file was not handed back"
typed_after=$((SECONDS - started_at))
wait_until 5 screen_has "second line" || fail "the text was not typed"
screen_has "Hello from the presenter" || fail "the first line is missing"
sleep 1
finished && fail "the presenter did not wait for a key"

case $scenario in
  closes)
    # The whole line, up to its line end: the player may be writing it.
    wait_until 5 grep -q $'^window [0-9]*\r$' "$note" || fail "the player's window did not show"
    handle=$(sed -n 's/^window \([0-9]*\).*/\1/p' "$note")
    grep -qF 'Fixture Song - Winamp" "song.mp3"' "$note" || fail "the player's command line: $(head -1 "$note")"
    # Shown 1.5 s after its start: a wait that saw it ends long before its 20 s time-out.
    [ "$typed_after" -lt 15 ] || fail "the wait did not end when the window showed (${typed_after}s)"
    # The stand-in runs until it is closed; its command line holds this test's scratch folder.
    player_running() { grep -qsaF -- "$(basename "$scratch")\player-note.txt" /proc/[0-9]*/cmdline; }
    player_running || fail "the player does not run"
    send_keys x
    wait_until 20 finished || fail "the presenter did not end after the key"
    [ "$(cat "$scratch/rc")" = 0 ] || fail "exit code $(cat "$scratch/rc")"
    grep -q '^WM_CLOSE' "$note" || fail "the player was not asked to close"
    log="$scratch/showstop.log"
    [ -f "$log" ] || fail "no close log"
    closing="Closing window 'Fixture Song - Winamp' with handle $(handle_field "$handle")"$'\r'
    found="Found window 'Fixture Song - Winamp' with handle $(handle_field "$handle")"$'\r'
    [ "$(tail -n 1 "$log")" = "$closing" ] || fail "last close log line: $(tail -n 1 "$log" | od -c | head -3)"
    [ "$(tail -n 2 "$log" | head -n 1)" = "$found" ] || fail "no found line right before the closing line"
    # Every other line is a found line of a window examined before the player's.
    bad=$(head -n -2 "$log" | grep -cv "^Found window '.*' with handle  [0-9.E+]* "$'\r''$' || true)
    [ "$bad" = 0 ] || fail "unexpected close log lines: $(cat "$log")"
    # The player window is gone: the stand-in ended after closing.
    player_gone() { ! player_running; }
    wait_until 10 player_gone || fail "the player still runs after it was closed"
    ;;
  hangs)
    wait_until 5 grep -q '^window ' "$note" || fail "the player's window did not show"
    send_keys x
    key_at=$SECONDS
    wait_until 30 finished || fail "the presenter did not end"
    held=$((SECONDS - key_at))
    grep -q '^WM_CLOSE' "$note" || fail "the player was not asked to close"
    # The close request is bounded at 3 s; the start and end of a Wine process add a little.
    [ "$held" -le 8 ] || fail "a hung player held the presenter for ${held}s"
    grep -q "^Closing window 'RealPlayer: hung fixture' with handle " "$scratch/showstop.log" || fail "no closing line"
    ;;
  order)
    send_keys x
    wait_until 60 finished || fail "the presenter did not end after the key"
    order_py="$source_dir/tests/e2e/presenter/effect_order.py"
    order=$(python3 "$order_py" relay "$scratch/wine-stderr.txt" "second line" \
      start "window wait" read text rewrite "key wait" close "sound stop") || fail "song.mp3: $order"
    # A wave file: its sound, then the same steps as any run.
    python3 -c 'import wave,sys; w=wave.open(sys.argv[1],"wb"); w.setnchannels(1); w.setsampwidth(1); w.setframerate(8000); w.writeframes(b"\x80"*800); w.close()' "$work/intro.wav"
    printf '0\r\n0\r\nHello from the presenter\r\nsecond line\r\n' >"$work/match.tmp"
    rm -f "$scratch/rc"
    start_in_terminal "cd '$work' && WINEDEBUG=+relay wine showstop.exe intro.wav 2>'$scratch/wave-trace.txt'"
    wait_until 60 handed_back || fail "intro.wav: the job file was not handed back"
    send_keys x
    wait_until 60 finished || fail "intro.wav: the presenter did not end after the key"
    order=$(python3 "$order_py" relay "$scratch/wave-trace.txt" "second line" \
      sound read text rewrite "key wait" "sound stop") || fail "intro.wav: $order"
    ;;
  wave)
    send_keys x
    wait_until 20 finished || fail "the presenter did not end after the key"
    [ "$(cat "$scratch/rc")" = 0 ] || fail "exit code $(cat "$scratch/rc")"
    [ ! -e "$note" ] || fail "a player was started: $(cat "$note")"
    [ ! -e "$scratch/showstop.log" ] || fail "the close step ran for a wave file"
    cmp -s "$scratch/zol.cnf" "$scratch/zol.cnf.before" || fail "the settings file changed"
    [ "$typed_after" -lt 15 ] || fail "the presenter waited for a window (${typed_after}s)"
    ;;
esac
pass
