#!/usr/bin/env bash
# The Linux build of the presenter in a real terminal (tmux).
#
#   linux.sh SCENARIO SHOWSTOP
#
#   typed    the job file typed in yellow on blue from row 5, handed back as " 8 ", the key wait,
#            the settings file created empty
#   skip     "s" ends the pauses and the key wait
#   quiet    a player from the settings file that writes to its output and to the terminal
#            leaves nothing on the screen; it gets the file name as one argument
set -euo pipefail
scenario=$1
showstop=$2
source "$(dirname "$0")/common.sh"

# Four lines before the presenter starts: its text begins in row 5.
before="printf '1\\r\\n2\\r\\n3\\r\\n4\\r\\n'"

case $scenario in
  typed)
    printf '0\r\n0\r\nHello world-wide web\r\nsecond line\r\nthird\r\n' >"$work/match.tmp"
    start_in_terminal "cd '$work' && $before && '$showstop' song.mp3"
    wait_until 10 handed_back || fail "the job file was not handed back"
    [ "$(file_repr "$work/match.tmp")" = "b' 8 \\r\\n'" ] || fail "job file: $(file_repr "$work/match.tmp")"
    screen_text | sed -n 5,7p >"$scratch/rows"
    printf 'Hello world-wide web\nsecond line\nthird\n' | cmp -s - "$scratch/rows" || fail "rows 5 to 7: $(cat "$scratch/rows")"
    tmux -L "$tmux_socket" capture-pane -p -e | sed -n 5p | grep -qF $'\e[93m' || fail "not yellow"
    tmux -L "$tmux_socket" capture-pane -p -e | sed -n 5p | grep -qF $'\e[44m' || fail "not on blue"
    [ -f "$scratch/zol.cnf" ] && [ ! -s "$scratch/zol.cnf" ] || fail "the settings file was not created empty"
    sleep 1
    finished && fail "the presenter did not wait for a key"
    send_keys x
    wait_until 10 finished || fail "the key did not end the wait"
    [ "$(cat "$scratch/rc")" = 0 ] || fail "exit code $(cat "$scratch/rc")"
    ;;
  skip)
    # 1.875e9 passes after every five-letter word: minutes of text, were it not skipped.
    {
      printf '300000000\r\n1\r\n'
      for i in $(seq 1 30); do printf 'Alpha Bravo Chars Delta %02d\r\n' "$i"; done
    } >"$work/match.tmp"
    start_in_terminal "cd '$work' && '$showstop' intro.wav"
    wait_until 30 screen_has "Alpha" || fail "typing did not begin"
    send_keys s
    # No key follows: the presenter has to end by itself, all text shown.
    wait_until 30 finished || fail "the skip key did not end the pauses and the key wait"
    screen_has "Alpha Bravo Chars Delta 30" || fail "the last line is missing"
    [ "$(file_repr "$work/match.tmp")" = "b' 24 \\r\\n'" ] || fail "job file: $(file_repr "$work/match.tmp")"
    ;;
  quiet)
    cat >"$scratch/noisy-player" <<'SH'
#!/bin/sh
printf '[%s]\n' "$@" > "$(dirname "$0")/player-arguments"
echo "PLAYER NOISE on its output"
echo "PLAYER NOISE on its errors" >&2
echo "PLAYER NOISE on the terminal" 2>/dev/null >/dev/tty
SH
    chmod +x "$scratch/noisy-player"
    printf 'WinAmpPath=%s --flag\r\n' "$scratch/noisy-player" >"$scratch/zol.cnf"
    printf '0\r\n0\r\nThe text alone\r\n' >"$work/match.tmp"
    start_in_terminal "cd '$work' && '$showstop' my song.mp3"
    wait_until 5 test -e "$scratch/player-arguments" || fail "the player was not started"
    [ "$(cat "$scratch/player-arguments")" = $'[--flag]\n[my song.mp3]' ] || fail "arguments: $(cat "$scratch/player-arguments")"
    # No window system: the wait for the player's window runs to its time-out (a little over 20 s).
    wait_until 40 handed_back || fail "the job file was not handed back"
    screen_has "The text alone" || fail "the text was not typed"
    screen_has "PLAYER NOISE" && fail "the player wrote on the screen"
    send_keys x
    wait_until 10 finished || fail "the key did not end the wait"
    ;;
  *) fail "unknown scenario" ;;
esac
echo "PASS [$scenario]"
