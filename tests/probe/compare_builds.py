#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Runs the decision probe of the host build natively and that of the Windows build under Wine,
each in a scratch folder of its own, and requires the same output byte for byte. On a difference
it prints the first differing lines of both."""
import argparse
import os
import subprocess
import sys
import tempfile

SHOWN_DIFFERENCES = 20
FEWEST_CASES = 10000


def run_probe(command, folder):
    """The probe's output file, or None after reporting why there is none."""
    result = subprocess.run(command + ["probe.out"], cwd=folder, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=240)
    path = os.path.join(folder, "probe.out")
    if result.returncode != 0 or not os.path.exists(path):
        print(f"{' '.join(command)} ended with {result.returncode}:\n{result.stdout.decode(errors='replace')}")
        return None
    with open(path, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True, help="the host build's decision_probe")
    parser.add_argument("--windows", required=True, help="the Windows build's decision_probe.exe")
    args = parser.parse_args()
    if not os.path.exists(args.host):
        print(f"no host probe at {args.host}: build the host tree first (scripts/build.sh)")
        return 1

    with tempfile.TemporaryDirectory() as host_folder, tempfile.TemporaryDirectory() as windows_folder:
        host = run_probe([os.path.abspath(args.host)], host_folder)
        windows = run_probe(["wine", os.path.abspath(args.windows)], windows_folder)
    if host is None or windows is None:
        return 1

    host_lines = host.split(b"\n")
    windows_lines = windows.split(b"\n")
    if len(host_lines) < FEWEST_CASES:
        print(f"only {len(host_lines)} lines from the host probe")
        return 1
    if host == windows:
        print(f"{len(host_lines) - 1} cases, the same output from both builds")
        return 0

    print(f"the builds differ: host {len(host_lines) - 1} lines, Windows {len(windows_lines) - 1} lines")
    shown = 0
    for number in range(max(len(host_lines), len(windows_lines))):
        a = host_lines[number] if number < len(host_lines) else b"(none)"
        b = windows_lines[number] if number < len(windows_lines) else b"(none)"
        if a == b:
            continue
        print(f"line {number + 1}\n  host:    {a.decode(errors='replace')}\n  Windows: {b.decode(errors='replace')}")
        shown += 1
        if shown == SHOWN_DIFFERENCES:
            break
    return 1


if __name__ == "__main__":
    sys.exit(main())
