#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The presenter's two benchmarks (figures, not pass/fail):
#  1. typing a 1 MiB job file with delay_scale 0 into a tmux terminal, against cat of the same
#     text into the same kind of terminal (wall time, median of a few runs);
#  2. the instructions of one busy_delay pass under callgrind, with the code built at -O2 and at
#     -O3, and whether the count is exact (the same whole number of instructions per pass for
#     every count).
#
#   bench/presenter_bench.sh [RUNS]     (builds what it needs in build/host; needs tmux and valgrind)
#   BENCH_TERM=screen bench/presenter_bench.sh   (the pane's programs see that TERM: under
#                                                 screen the freed rows are written as spaces)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-3}
source scripts/lib/presets.sh
configure_preset host
cmake --build --preset host --target showstop busy_delay_bench_O2 busy_delay_bench_O3 >/dev/null
scratch=$(mktemp -d "${TMPDIR:-/tmp}/presenter-bench.XXXXXX")
socket=""
trap '[ -z "$socket" ] || tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT
pane_runs=0

# --- 1. typing speed ---------------------------------------------------------------------
python3 - "$scratch" <<'PY'
import random, sys
random.seed(7)
words = "the quick brown fox jumps over a lazy dog while seven tired-looking owls watch from far away".split()
lines, size = [], 0
while size < 1 << 20:
    line = " ".join(random.choice(words) for _ in range(random.randint(6, 12)))
    lines.append(line)
    size += len(line) + 2
text = "".join(l + "\r\n" for l in lines)
open(sys.argv[1] + "/text.txt", "w", newline="").write(text)
open(sys.argv[1] + "/match.tmp", "w", newline="").write("0\r\n0\r\n" + text)
print(f"job file: {len(lines)} lines, {len(text)} bytes of text")
PY
printf 'set -g status off\n' >"$scratch/tmux.conf"
mkdir -p "$scratch/work"

# Runs a command in a fresh 80x24 pane; gives its wall time in seconds, from the timestamps the
# pane leaves before and after it. The key "s" is typed during a short sleep before the start:
# showstop takes it as its skip key and so ends without a key wait once all its text is out
# (its drawing is held until then); cat leaves it unread.
time_in_pane() {
  local command=$1
  rm -f "$scratch/start" "$scratch/end"
  pane_runs=$((pane_runs + 1))
  socket="presenter-bench-$$-$pane_runs"
  tmux -L "$socket" -f "$scratch/tmux.conf" new-session -d -x 80 -y 24 \
    "${BENCH_TERM:+export TERM=$BENCH_TERM; }sleep 0.5; cd '$scratch/work' && date +%s.%N > '$scratch/start' && $command; date +%s.%N > '$scratch/end'; sleep 600"
  sleep 0.1
  tmux -L "$socket" send-keys s
  local deadline=$((SECONDS + 300))
  until [ -s "$scratch/end" ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
  python3 -c "import sys; print(f'{float(sys.argv[2]) - float(sys.argv[1]):.3f}')" "$(cat "$scratch/start")" "$(cat "$scratch/end")"
  tmux -L "$socket" kill-server 2>/dev/null || true
  socket=""
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

cat_times=() showstop_times=()
for _ in $(seq 1 "$runs"); do
  cat_times+=("$(time_in_pane "cat '$scratch/text.txt'")")
  cp "$scratch/match.tmp" "$scratch/work/match.tmp"
  showstop_times+=("$(time_in_pane "'$root/build/host/bin/showstop' intro.wav")")
done
cat_median=$(printf '%s\n' "${cat_times[@]}" | median)
showstop_median=$(printf '%s\n' "${showstop_times[@]}" | median)
echo "cat into tmux:       ${cat_times[*]} s (median $cat_median s)"
echo "showstop into tmux:  ${showstop_times[*]} s (median $showstop_median s)"
python3 -c "import sys; print(f'ratio showstop / cat: {float(sys.argv[2]) / float(sys.argv[1]):.2f} (goal: at most 1.5)')" "$cat_median" "$showstop_median"

# --- 2. instructions per busy_delay pass ---------------------------------------------------
for level in ${BENCH_LEVELS:--O2 -O3}; do
  program="build/host/bench/busy_delay_bench_${level#-}"
  instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$scratch/cg.out" --collect-atstart=no \
      --toggle-collect='busy_delay(int)' "$program" "$1" >/dev/null 2>&1
    sed -n 's/^summary: //p' "$scratch/cg.out"
  }
  # A pause costs a fixed entry and exit plus the same instructions for every pass: the slope
  # between counts is the cost of one pass, and it is exact when every difference is a whole
  # multiple of the pass difference with the same factor.
  first_count=8
  first_passes=$(python3 -c "print(round($first_count * 1.25))")
  first_total=$(instructions "$first_count")
  report=" count $first_count: $first_passes passes, $first_total instructions;"
  exact=yes
  per_pass_seen=""
  for count in 800 800000 1600000; do
    passes=$(python3 -c "print(round($count * 1.25))")
    total=$(instructions "$count")
    per_pass=$(python3 -c "print(($total - $first_total) / ($passes - $first_passes))")
    python3 -c "import sys; sys.exit(0 if ($total - $first_total) % ($passes - $first_passes) == 0 else 1)" || exact=no
    [ -z "$per_pass_seen" ] && per_pass_seen=$per_pass
    [ "$per_pass" = "$per_pass_seen" ] || exact=no
    report+=" count $count: $passes passes, $total instructions;"
  done
  echo "busy_delay at $level: $per_pass_seen instructions per pass (goal: at most 3), exact: $exact"
  echo "   no passes: $(instructions 0) instructions;$report"
  echo "   the loop:"
  objdump -d --no-show-raw-insn -C "$program" | awk '/<busy_delay\(int\)>:/,/^$/' | sed 's/^/      /'
done

# The Windows build's loop, as built in build/win32 (callgrind cannot run it; the loop is shown).
if [ -f build/win32/bin/showstop.exe ] && command -v i686-w64-mingw32-objdump >/dev/null; then
  echo "busy_delay in build/win32/bin/showstop.exe:"
  i686-w64-mingw32-objdump -d --no-show-raw-insn -C build/win32/bin/showstop.exe |
    awk '/<busy_delay\(int\)>:/,/ret/' | sed 's/^/      /'
fi
