# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The shipped Windows programs carry their version: the version probe (run under Wine, reading
the resource with GetFileVersionInfoA and VerQueryValueA) must give, for each program, the
project version as numbers and as FileVersion and ProductVersion, its description, its file
name, and the product name.

    version_resource.py --probe PROBE.exe --version X.Y.Z --product NAME
                        PROGRAM.exe=DESCRIPTION..."""

import argparse
import os
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--product", required=True)
    parser.add_argument("programs", nargs="+", help="PROGRAM.exe=DESCRIPTION")
    args = parser.parse_args()
    numbers = (args.version.split(".") + ["0", "0", "0"])[:4]
    dotted = ".".join(numbers)
    failures = []
    for item in args.programs:
        program, description = item.split("=", 1)
        name = os.path.basename(program)
        result = subprocess.run(["wine", args.probe, program], stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=120)
        print("%s:\n%s" % (name, result.stdout), end="")
        lines = result.stdout.splitlines()
        expected = [
            "fixed %s %s" % (dotted, dotted),
            "FileDescription=" + description,
            "FileVersion=" + args.version,
            "InternalName=" + os.path.splitext(name)[0],
            "OriginalFilename=" + name,
            "ProductName=" + args.product,
            "ProductVersion=" + args.version,
        ]
        if result.returncode != 0:
            failures.append("%s: the probe ended with %d" % (name, result.returncode))
        for line in expected:
            if line not in lines:
                failures.append("%s: no line %r" % (name, line))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
