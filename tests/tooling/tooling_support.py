# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""What the tooling tests share: an ok or FAIL line per check, a copy of the sources as a fresh
clone would have them, and the exit code from the count of failed checks."""

import os
import shutil
import subprocess
import sys

failures = []


def check(condition, what, output=""):
    """An ok or FAIL line; a failed check shows `output` indented below it."""
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
        if output:
            print("    " + output.strip().replace("\n", "\n    "))


def copy_sources(source, destination):
    """The files git knows of or would add (tracked, and new ones not ignored), as they are now:
    a fresh clone of this state."""
    listing = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], check=True, capture_output=True).stdout
    for name in listing.decode().split("\0"):
        if name and os.path.isfile(os.path.join(source, name)):
            target = os.path.join(destination, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(os.path.join(source, name), target)


def finish():
    """Ends the test: exit code 1 when a check failed."""
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
