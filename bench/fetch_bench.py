#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Benchmark of webfetch beside curl: one 2,000,000-byte download from Python's http.server on
loopback, wall time and peak memory (getrusage of each child), median of several runs; and
webfetch's peak memory for a 4 KiB body beside the 2 MB body.

Runs in a network and UTS namespace of its own (port 80 is the benchmark's own); needs root.

    bench/fetch_bench.py [--program build/host/bin/webfetch] [--runs 21] [--wine]

With --wine the Windows build runs under Wine (figures then include Wine's own start-up).
"""

import argparse
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

INSIDE = "FETCH_BENCH_INSIDE"
LARGE = 2_000_000
SMALL = 4096


def measure(command, cwd, prepare=lambda: None):
    """Wall seconds of one run of the command, and its peak resident KiB from a second run.
    The wall time is taken around the command alone. The peak comes from GNU time, a small
    process that forks and execs the command: a child forked from this Python process would
    report Python's own size as its peak."""
    quiet = {"cwd": cwd, "check": True, "stdin": subprocess.DEVNULL,
             "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    prepare()
    started = time.perf_counter()
    subprocess.run(command, **quiet)
    seconds = time.perf_counter() - started
    report = os.path.join(cwd, "time.out")
    prepare()
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + command, **quiet)
    with open(report) as f:
        peak = int(f.read().split()[-1])
    return seconds, peak


def wait_for_port(port=80):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return
        except OSError:
            time.sleep(0.05)
    raise SystemExit("server did not come up")


def inside(args):
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    subprocess.run(["hostname", "localhost"], check=True)
    scratch = tempfile.mkdtemp(prefix="fetch-bench-")
    site = os.path.join(scratch, "site")
    work = os.path.join(scratch, "work")
    os.makedirs(site)
    os.makedirs(work)
    with open(os.path.join(site, "large.bin"), "wb") as f:
        f.write(os.urandom(LARGE))
    with open(os.path.join(site, "small.bin"), "wb") as f:
        f.write(os.urandom(SMALL))
    server = subprocess.Popen([sys.executable, "-m", "http.server", "80", "--bind", "127.0.0.1",
                               "--directory", site], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    program = os.path.abspath(args.program)
    fetch_command = ["wine", program] if args.wine else [program]
    if args.wine:
        # A copy-on-write view of the prefix, so that a wineserver of this namespace serves it.
        base = os.environ["WINEPREFIX"]
        prefix = os.path.join(scratch, "prefix")
        for folder in ("prefix", "upper", "overlay-work"):
            os.makedirs(os.path.join(scratch, folder))
        subprocess.run(["mount", "-t", "overlay", "overlay", "-o",
                        "lowerdir=%s,upperdir=%s/upper,workdir=%s/overlay-work"
                        % (base, scratch, scratch), prefix], check=True)
        os.environ["WINEPREFIX"] = prefix
        os.environ.setdefault("WINEDEBUG", "-all")
        subprocess.Popen(["wineserver", "-p"]).wait()
    try:
        wait_for_port()

        def webfetch(name):
            def job():
                with open(os.path.join(work, "webfetch.dat"), "wb") as f:
                    f.write(b"http://localhost/" + name.encode() + b"\r\nout.bin\r\n")
            result = measure(fetch_command, work, job)
            with open(os.path.join(work, "out.bin"), "rb") as f:
                size = len(f.read())
            expected = LARGE if name == "large.bin" else SMALL
            if size != expected:
                raise SystemExit("webfetch stored %d bytes of %s" % (size, name))
            return result

        def curl():
            return measure(["curl", "-s", "-o", os.path.join(work, "curl.bin"),
                            "http://127.0.0.1/large.bin"], work)

        webfetch("large.bin")  # warm the caches (and Wine's server) once
        curl()
        runs = {"webfetch": [], "curl": [], "small": []}
        for _ in range(args.runs):
            runs["webfetch"].append(webfetch("large.bin"))
            runs["curl"].append(curl())
            runs["small"].append(webfetch("small.bin"))
    finally:
        server.terminate()
        server.wait()
        if args.wine:
            subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], stderr=subprocess.DEVNULL)
            subprocess.run(["umount", "-l", os.path.join(scratch, "prefix")])
        shutil.rmtree(scratch, ignore_errors=True)

    def median(name, index):
        return statistics.median(run[index] for run in runs[name])

    fetch_wall, curl_wall = median("webfetch", 0), median("curl", 0)
    fetch_peak, curl_peak = median("webfetch", 1), median("curl", 1)
    small_peak = median("small", 1)
    print("runs: %d each, medians" % args.runs)
    print("2,000,000 bytes  webfetch %7.1f ms %8d KiB peak" % (fetch_wall * 1000, fetch_peak))
    print("2,000,000 bytes  curl     %7.1f ms %8d KiB peak" % (curl_wall * 1000, curl_peak))
    print("ratio webfetch/curl: wall %.2f (goal <= 0.5), peak memory %.2f (goal <= 0.25)"
          % (fetch_wall / curl_wall, fetch_peak / curl_peak))
    print("webfetch 4 KiB body: %.1f ms" % (median("small", 0) * 1000))
    print("webfetch peak: 4 KiB body %d KiB, 2 MB body %d KiB, difference %d KiB (goal <= 64)"
          % (small_peak, fetch_peak, fetch_peak - small_peak))
    return 0


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--program", default=os.path.join(here, "..", "build", "host", "bin",
                                                          "webfetch"))
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--wine", action="store_true")
    args = parser.parse_args()
    if args.wine and not os.environ.get("WINEPREFIX"):
        parser.error("--wine runs in the prefix of scripts/lib/wine-env.sh: source it first")
    if os.environ.get(INSIDE) == "1":
        return inside(args)
    if os.geteuid() != 0:
        raise SystemExit("needs root for a network namespace of its own")
    env = dict(os.environ, **{INSIDE: "1"})
    return subprocess.run(["unshare", "-n", "-u", "-m", sys.executable] + sys.argv,
                          env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
