#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Benchmark of showstop's peak memory for a job file of one long word (figures, not pass/fail):
the peak resident size (GNU time's %M) beside the line's own size, for

- output to a pseudo-terminal (the terminal model draws it), without pauses (delay_scale 0:
  the line goes to the console whole) and with pauses (delay_scale 1, char_pause 0: word by word);
- output to /dev/null (no console: the line is read and handed on, nothing drawn).

    bench/long_line_bench.py [--program build/host/bin/showstop] [--mib 64]

The pseudo-terminal answers the cursor question and, once the output has stopped, types keys
until showstop ends (the key wait).
"""

import argparse
import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import time

CURSOR_QUESTION = b"\x1b[6n"


def peak_kib(report):
    with open(report) as f:
        return int(f.read().strip().splitlines()[-1])


def on_terminal(program, workdir, report):
    pid, master = pty.fork()
    if pid == 0:
        os.chdir(workdir)
        os.execv("/usr/bin/time", ["/usr/bin/time", "-f", "%M", "-o", report, program, "intro.wav"])
    tail, answered, last_output = b"", False, time.monotonic()
    deadline = time.monotonic() + 600
    try:
        while time.monotonic() < deadline:
            ready, _, _ = select.select([master], [], [], 0.05)
            if ready:
                try:
                    got = os.read(master, 1 << 16)
                except OSError:
                    got = b""
                if not got:
                    break
                tail, last_output = (tail + got)[-8:], time.monotonic()
                if not answered and CURSOR_QUESTION in tail:
                    os.write(master, b"\x1b[1;1R")
                    answered = True
            elif answered and time.monotonic() - last_output > 0.5:
                os.write(master, b"x")   # the key wait; a key during the typing is dropped
                last_output = time.monotonic()
        else:
            os.kill(pid, signal.SIGKILL)
    finally:
        os.waitpid(pid, 0)
        os.close(master)
    return peak_kib(report)


def to_null(program, workdir, report):
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report, program, "intro.wav"], cwd=workdir,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True, timeout=600)
    return peak_kib(report)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default="build/host/bin/showstop")
    parser.add_argument("--mib", type=int, default=64)
    arguments = parser.parse_args()
    program = os.path.abspath(arguments.program)
    line = arguments.mib << 20
    line_kib = line // 1024
    print("showstop %s, one word of %d MiB (%d KiB)" % (program, arguments.mib, line_kib))
    print("%-34s %12s %10s %8s" % ("run", "peak KiB", "over line", "x line"))
    runs = [
        ("terminal, no pauses", b"0\r\n0\r\n", on_terminal),
        ("terminal, word by word", b"0\r\n1\r\n", on_terminal),
        ("no console", b"0\r\n0\r\n", to_null),
    ]
    with tempfile.TemporaryDirectory(prefix="long-line-bench-") as workdir:
        report = os.path.join(workdir, "peak")
        for name, values, run in runs:
            with open(os.path.join(workdir, "match.tmp"), "wb") as f:
                f.write(values + b"w" * line + b"\r\n")
            peak = run(program, workdir, report)
            print("%-34s %12d %10d %8.2f" % (name, peak, peak - line_kib, peak / line_kib))
    return 0


if __name__ == "__main__":
    sys.exit(main())
