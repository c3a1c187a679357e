# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""A failure that nothing catches ends a shipped program quietly: the fixture, linked as the
shipped programs are, fails in each of its ways and must end with exit code 3 and no output.

    quiet_failure.py [--run-with EMULATOR] FIXTURE"""

import argparse
import subprocess
import sys

FAILURE_EXIT_CODE = 3
MODES = ["throw", "length", "range", "memory"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--run-with", default="")
    parser.add_argument("fixture")
    args = parser.parse_args()
    command = ([args.run_with] if args.run_with else []) + [args.fixture]
    failures = []
    for mode in [""] + MODES:
        result = subprocess.run(command + ([mode] if mode else []), stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=120)
        output = (result.stdout + result.stderr).decode(errors="replace")
        expected = FAILURE_EXIT_CODE if mode else 0
        print("%-8s exit code %d, %d bytes of output" % (mode or "(none)", result.returncode, len(output)))
        if result.returncode != expected:
            failures.append("%s: exit code %d, expected %d" % (mode or "no failure", result.returncode, expected))
        if output:
            failures.append("%s: wrote %r" % (mode or "no failure", output[:300]))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
