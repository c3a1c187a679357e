#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer,
# tree build/fuzz) and runs every target for the given number of seconds (default 10), as many
# at once as there are cores. Each target starts from its seed corpus in tests/fuzz/corpus/ (the
# whole-flow targets from the differential's job folders, written by tests/fuzz/flow_corpus.py
# into build/fuzz/seeds/) and from what earlier runs found (build/fuzz/corpus/); an input that
# breaks a target is saved in build/fuzz/findings/ and the script fails.
#
#   bash scripts/fuzz.sh          # the short run of the test command
#   bash scripts/fuzz.sh 900      # the long run: 15 minutes per target
#
# FUZZ_JOBS sets how many targets run at once; FUZZ_TARGETS="a b" runs only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-10}
jobs=${FUZZ_JOBS:-$(nproc)}

source scripts/lib/presets.sh
configure_preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

targets=${FUZZ_TARGETS:-$(cd tests/fuzz && ls *.cpp | sed 's/\.cpp$//')}
# The targets that write files work in a folder of their own, in memory where there is /dev/shm.
scratch_base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_base=/dev/shm
scratch=$(mktemp -d "$scratch_base/showstop-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p build/fuzz/corpus build/fuzz/findings build/fuzz/logs
rm -rf build/fuzz/seeds
python3 tests/fuzz/flow_corpus.py build/fuzz/seeds

run_target() {
  local target=$1
  local corpus="$root/build/fuzz/corpus/$target"
  mkdir -p "$corpus" "$scratch/$target"
  local seeds=()
  for folder in "$root/tests/fuzz/corpus/$target" "$root/build/fuzz/seeds/$target"; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  # The targets that fetch need answers longer than the 4096-byte receives.
  local max_len=4096
  case $target in download | webfetch_flow) max_len=20000 ;; esac
  # The current directory of a target may change: every path given here is absolute.
  TMPDIR="$scratch/$target" "$root/build/fuzz/fuzz/fuzz_$target" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$root/build/fuzz/findings/$target-" \
    "$corpus" "${seeds[@]}" >"$root/build/fuzz/logs/$target.log" 2>&1
}

status=0
pids=()
names=()
for target in $targets; do
  run_target "$target" &
  pids+=($!)
  names+=("$target")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || { echo "fuzz target ${names[0]} FAILED (build/fuzz/logs/${names[0]}.log)"; status=1; }
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "fuzz target ${names[$i]} FAILED (build/fuzz/logs/${names[$i]}.log)"; status=1; }
done

for target in $targets; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/logs/$target.log" | tail -1)
  printf '%-16s %12s executions in %s s\n' "$target" "${runs:-?}" "$seconds"
done
exit $status
