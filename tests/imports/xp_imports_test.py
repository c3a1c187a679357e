# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The import check refuses a program that needs more than Windows XP SP3: run on the fixture
built to need more, it fails and names each of its problems, and nothing else.

    xp_imports_test.py --objdump OBJDUMP FIXTURE.exe"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Every problem of the fixture (newer_imports_fixture.cpp), as the check names it.
EXPECTED_PROBLEMS = {
    "imports ADVAPI32.dll (GetUserNameA)",
    "KERNEL32.dll!GetTickCount64 is not in Windows XP SP3",
    "msvcrt.dll!strcpy_s is not in Windows XP SP3's msvcrt",
    "msvcrt.dll!_strtod_l is not in Windows XP SP3's msvcrt",
    "#111 is imported from WSOCK32.dll by ordinal alone",
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("fixture")
    args = parser.parse_args()
    result = subprocess.run([sys.executable, os.path.join(HERE, "xp_imports.py"),
                             "--objdump", args.objdump, args.fixture],
                            capture_output=True, text=True)
    print(result.stdout + result.stderr)
    failures = []
    if result.returncode != 1:
        failures.append("exit code %d, expected 1" % result.returncode)
    # The problems are the lines indented under the program's line.
    problems = {line.strip() for line in result.stdout.splitlines() if line.startswith("  ")}
    for missing in sorted(EXPECTED_PROBLEMS - problems):
        failures.append("not refused: %r" % missing)
    for extra in sorted(problems - EXPECTED_PROBLEMS):
        failures.append("refused, but not a problem of the fixture: %r" % extra)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
