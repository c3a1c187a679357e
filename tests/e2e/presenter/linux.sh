#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The Linux build of the presenter in a real terminal (tmux).
#
#   linux.sh SCENARIO SHOWSTOP
#
#   typed    the job file typed in yellow on blue from row 5, handed back as " 8 ", the key wait,
#            the settings file created empty
#   skip     "s" ends the pauses and the key wait
#   quiet    a player from the settings file that writes to its output and to the terminal
#            leaves nothing on the screen; it gets the file name as one argument
#   ended    a player from the settings file: the text is typed at once (no window wait), the
#            player runs until the close step, which ends it with SIGTERM; no close log
#   left     the default command's player (mplayer from the PATH) is left to play on
#   order    the effects of a player's run and of a wave file's run, traced, come in the order of
#            the run's steps, and the job file is read once, after the media step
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
    # The terminal shows the text a moment after it is written.
    rows_typed() {
      screen_text | sed -n 5,7p >"$scratch/rows"
      printf 'Hello world-wide web\nsecond line\nthird\n' | cmp -s - "$scratch/rows"
    }
    wait_until 10 rows_typed || fail "rows 5 to 7: $(cat "$scratch/rows")"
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
    # The terminal may show the last of the output a moment after the program ended.
    wait_until 5 screen_has "Alpha Bravo Chars Delta 30" || fail "the last line is missing"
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
    wait_until 10 handed_back || fail "the job file was not handed back"
    wait_until 5 screen_has "The text alone" || fail "the text was not typed"
    screen_has "PLAYER NOISE" && fail "the player wrote on the screen"
    send_keys x
    wait_until 10 finished || fail "the key did not end the wait"
    ;;
  ended | left)
    # The stand-in player notes its process id and parent, and a SIGTERM, and plays until then
    # (or until the test ends it, by its pid).
    mkdir -p "$scratch/bin"
    cat >"$scratch/bin/mplayer" <<'SH'
#!/bin/sh
here=$(dirname "$0")
trap 'echo TERM > "$here/player-signal"; exit 0' TERM
echo $$ > "$here/player-pid.tmp"; mv "$here/player-pid.tmp" "$here/player-pid"
while :; do sleep 0.05; done
SH
    chmod +x "$scratch/bin/mplayer"
    player_running() { kill -0 "$(cat "$scratch/bin/player-pid")" 2>/dev/null; }
    # The player is detached from the presenter and from this script: end it by its pid, and
    # wait until it is gone, before the scratch folder goes.
    end_player() {
      [ -s "$scratch/bin/player-pid" ] || return 0
      kill -TERM "$(cat "$scratch/bin/player-pid")" 2>/dev/null || return 0
      wait_until 5 eval '! player_running' || kill -KILL "$(cat "$scratch/bin/player-pid")" 2>/dev/null
    }
    cleanup_steps+=(end_player)
    if [ "$scenario" = ended ]; then
      # The same stand-in under a name without "mplayer", as the settings value.
      cp "$scratch/bin/mplayer" "$scratch/bin/winamp"
      printf 'WinAmpPath=%s/bin/winamp\r\n' "$scratch" >"$scratch/zol.cnf"
    fi
    printf '0\r\n0\r\nAt once\r\n' >"$work/match.tmp"
    start_in_terminal "cd '$work' && PATH='$scratch/bin':\$PATH '$showstop' song.mp3"
    wait_until 5 test -e "$scratch/bin/player-pid" || fail "the player was not started"
    # Typed at once: no wait for a window that cannot come.
    wait_until 3 screen_has "At once" || fail "the text was not typed at once"
    wait_until 3 handed_back || fail "the job file was not handed back"
    player_running || fail "the player does not run while the text is shown"
    # Detached: a session of its own (its id is the player's), so no terminal to stop or hang it up.
    [ "$(awk '{print $6}' "/proc/$(cat "$scratch/bin/player-pid")/stat")" = "$(cat "$scratch/bin/player-pid")" ] ||
      fail "the player is not in a session of its own"
    send_keys x
    wait_until 10 finished || fail "the key did not end the wait"
    [ "$(cat "$scratch/rc")" = 0 ] || fail "exit code $(cat "$scratch/rc")"
    if [ "$scenario" = ended ]; then
      wait_until 5 test -e "$scratch/bin/player-signal" || fail "the player got no SIGTERM"
      wait_until 5 eval '! player_running' || fail "the player still runs after the close step"
    else
      sleep 1
      [ ! -e "$scratch/bin/player-signal" ] || fail "the default command's player was signalled"
      player_running || fail "the default command's player was ended"
    fi
    [ ! -e "$scratch/showstop.log" ] || fail "the close log got lines: $(cat "$scratch/showstop.log")"
    ;;
  order)
    # Stand-ins for a player and for aplay: each notes its pid and plays until SIGTERM (or until
    # the test ends it, by its pid).
    mkdir -p "$scratch/bin"
    for program in winamp aplay; do
      cat >"$scratch/bin/$program" <<SH
#!/bin/sh
trap 'exit 0' TERM
echo \$\$ > "$scratch/$program.pid"
while :; do sleep 0.05; done
SH
      chmod +x "$scratch/bin/$program"
    done
    end_stand_ins() {
      local pid_file
      for pid_file in "$scratch"/*.pid; do
        [ -s "$pid_file" ] && kill -TERM "$(cat "$pid_file")" 2>/dev/null || true
      done
    }
    cleanup_steps+=(end_stand_ins)
    printf 'WinAmpPath=%s/bin/winamp\r\n' "$scratch" >"$scratch/zol.cnf"
    order_py="$(dirname "$0")/effect_order.py"
    calls=openat,write,clock_nanosleep,nanosleep,kill,pidfd_open,pidfd_send_signal,clone,clone3
    for media in song.mp3 intro.wav; do
      printf '0\r\n0\r\nOrder of the steps\r\n' >"$work/match.tmp"
      rm -f "$scratch/rc"
      trace="$scratch/trace-$media"
      diagnostics+=("$trace")
      # The leak check of a sanitized build cannot run under ptrace; the other scenarios make it.
      start_in_terminal "cd '$work' && PATH='$scratch/bin':\$PATH ASAN_OPTIONS='${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0' strace -qq -o '$trace' -s 256 -e trace=$calls '$showstop' $media"
      wait_until 10 handed_back || fail "$media: the job file was not handed back"
      send_keys x
      wait_until 10 finished || fail "$media: the key did not end the wait"
      [ "$(cat "$scratch/rc")" = 0 ] || fail "$media: exit code $(cat "$scratch/rc")"
      if [ "$media" = song.mp3 ]; then
        steps=(start read text rewrite "key wait" close)
      else
        steps=(sound read text rewrite "key wait" "sound stop")
      fi
      order=$(python3 "$order_py" strace "$trace" "Order of the steps" "${steps[@]}") ||
        fail "$media: $order"
    done
    ;;
  *) fail "unknown scenario" ;;
esac
pass
