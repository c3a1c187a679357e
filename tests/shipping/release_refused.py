# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""scripts/release.sh refuses to run when CHANGELOG.md has no entry ("## [VERSION] - YYYY-MM-DD")
for the version of CMakeLists.txt, before it installs or builds anything. Each case runs the
script in a committed copy of the sources whose change log is changed; the copy's install step
is replaced by one that leaves a mark, so that a change log the script accepts shows as the
mark, and nothing is installed or built.

    release_refused.py --source SRC --version VERSION"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reproducible import copy_sources  # noqa: E402

INSTALL_MARK = "install step reached"


def cases(version, changelog):
    """(what, the change log's text or None for no file, accepted)."""
    entry = "## [%s] - 2026-12-21\n" % version
    without = changelog.replace(entry, "")
    major, minor, patch = version.split(".")
    return [
        ("the change log as it is", changelog, True),
        ("no entry for the version", without, False),
        ("the version's heading without a date",
         changelog.replace(entry, "## [%s]\n" % version), False),
        ("an entry for a version that only starts the same",
         changelog.replace(entry, "## [%s.%s.%s0] - 2026-12-21\n" % (major, minor, patch)), False),
        ("the version's dots as any byte",
         changelog.replace(entry, "## [%sx%sx%s] - 2026-12-21\n" % (major, minor, patch)), False),
        ("the version named in a line that is no heading",
         without + "\nSee %s.\n" % entry.strip(), False),
        ("the version's heading not at the start of its line",
         changelog.replace(entry, "Next: " + entry), False),
        ("no change log", None, False),
    ]


def git(folder, *arguments):
    subprocess.run(["git", "-C", folder, "-c", "user.name=release test", "-c",
                    "user.email=release@test.invalid"] + list(arguments),
                   check=True, capture_output=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    with open(os.path.join(args.source, "CHANGELOG.md")) as f:
        changelog = f.read()
    entry = "## [%s] - " % args.version
    if entry not in changelog:
        print("FAIL: the change log has no entry for %s to take out" % args.version)
        return 1

    failures = []
    with tempfile.TemporaryDirectory(prefix="release-refused-") as folder:
        copy = os.path.join(folder, "sources")
        copy_sources(args.source, copy)
        with open(os.path.join(copy, "scripts", "install-deps.sh"), "w") as f:
            f.write("echo '%s'\nexit 7\n" % INSTALL_MARK)
        git(copy, "init", "-q")
        git(copy, "add", "-A")
        git(copy, "commit", "-q", "-m", "sources")
        for what, text, accepted in cases(args.version, changelog):
            path = os.path.join(copy, "CHANGELOG.md")
            if text is None:
                git(copy, "rm", "-q", "CHANGELOG.md")
            else:
                with open(path, "w") as f:
                    f.write(text)
                git(copy, "add", "CHANGELOG.md")
            git(copy, "commit", "-q", "--allow-empty", "-m", what)
            result = subprocess.run(["bash", "scripts/release.sh"], cwd=copy, capture_output=True,
                                    text=True, stdin=subprocess.DEVNULL, timeout=60)
            reached = INSTALL_MARK in result.stdout
            print("%s: exit code %d, %s" % (what, result.returncode,
                                            "accepted" if reached else result.stderr.strip()))
            if accepted and not reached:
                failures.append("%s: refused (%s)" % (what, result.stderr.strip()))
            if not accepted:
                if reached or result.returncode != 1:
                    failures.append("%s: not refused (exit code %d)" % (what, result.returncode))
                elif ("CHANGELOG.md has no entry for version %s" % args.version) not in result.stderr:
                    failures.append("%s: the refusal does not name the change log and the "
                                    "version: %r" % (what, result.stderr))
            for made in ("build", "dist"):
                if os.path.exists(os.path.join(copy, made)):
                    failures.append("%s: %s/ was made" % (what, made))
            if text is None:
                git(copy, "checkout", "-q", "HEAD~1", "--", "CHANGELOG.md")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
