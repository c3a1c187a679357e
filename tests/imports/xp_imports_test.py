"""The import check refuses a program that needs more than Windows XP SP3: run on the fixture
built to need more, it fails and names each of its problems.

    xp_imports_test.py --objdump OBJDUMP FIXTURE.exe"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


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
    for expected in ("KERNEL32.dll!GetTickCount64 is not in Windows XP SP3", "imports ADVAPI32.dll"):
        if expected not in result.stdout:
            failures.append("no line with %r" % expected)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
