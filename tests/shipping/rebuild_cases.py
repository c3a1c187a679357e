# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""scripts/rebuild.sh on a release made before: it clones the sources afresh at the buildinfo's
commit, runs that commit's release and compares. The case runs it in a committed copy of the
sources whose scripts/release.sh is replaced by a quick one: it writes dist/ with a file made
from the commit, the real buildinfo (scripts/buildinfo.sh) and SHA256SUMS, so that what is
tested is the rebuild's own work (the buildinfo read, the clone at its commit, the comparison,
the packages named) and not the whole build, which scripts/release.sh's own checks cover.

- the folder as made: "match", exit code 0;
- the buildinfo edited to another version of zip: "mismatch", the buildinfo named as differing,
  zip named with both versions, exit code 1;
- a file of the folder changed after it was made: "mismatch", naming it.

    rebuild_cases.py --source SRC"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reproducible import copy_sources  # noqa: E402

QUICK_RELEASE = r"""#!/usr/bin/env bash
set -euo pipefail
version=$(sed -n 's/^project(showstop_webfetch VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
rm -rf dist && mkdir dist
git rev-parse HEAD > "dist/showstop-webfetch-$version-made.txt"
bash scripts/buildinfo.sh "$version" "$(git rev-parse HEAD)" "$(git log -1 --format=%ct)" \
  > "dist/showstop-webfetch-$version.buildinfo"
(cd dist && sha256sum * > SHA256SUMS)
"""


def git(folder, *arguments):
    subprocess.run(["git", "-C", folder, "-c", "user.name=rebuild test", "-c",
                    "user.email=rebuild@test.invalid"] + list(arguments),
                   check=True, capture_output=True)


def rebuild(copy, dist):
    # Its clone and the rebuild it keeps on a mismatch go into the test's own folder.
    result = subprocess.run(["bash", os.path.join(copy, "scripts", "rebuild.sh"), dist],
                            capture_output=True, text=True, stdin=subprocess.DEVNULL, timeout=120,
                            env=dict(os.environ, TMPDIR=os.path.dirname(dist)))
    print(result.stdout + result.stderr)
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="rebuild-") as folder:
        copy = os.path.join(folder, "sources")
        copy_sources(args.source, copy)
        with open(os.path.join(copy, "scripts", "release.sh"), "w") as f:
            f.write(QUICK_RELEASE)
        git(copy, "init", "-q")
        git(copy, "add", "-A")
        git(copy, "commit", "-q", "-m", "sources")
        subprocess.run(["bash", "scripts/release.sh"], cwd=copy, check=True)
        dist = os.path.join(folder, "dist")
        shutil.copytree(os.path.join(copy, "dist"), dist)
        # The copy moves on: the rebuild must take the buildinfo's commit, not the newest.
        git(copy, "commit", "-q", "--allow-empty", "-m", "a later commit")
        buildinfo = [n for n in os.listdir(dist) if n.endswith(".buildinfo")][0]
        made = [n for n in os.listdir(dist) if n.endswith("-made.txt")][0]

        result = rebuild(copy, dist)
        if result.returncode != 0 or "match: every file" not in result.stdout:
            failures.append("the folder as made: no match (exit code %d)" % result.returncode)

        path = os.path.join(dist, buildinfo)
        with open(path) as f:
            original = f.read()
        zip_line = [line for line in original.splitlines() if line.startswith(" zip (= ")][0]
        zip_version = zip_line.split("(= ")[1].rstrip("),")
        with open(path, "w") as f:
            f.write(original.replace(zip_line, zip_line.replace(zip_version, "0.0-edited")))
        result = rebuild(copy, dist)
        wanted = ["mismatch:", "  %s:" % buildinfo,
                  "  zip: buildinfo 0.0-edited, here %s" % zip_version]
        if result.returncode != 1 or not all(w in result.stdout for w in wanted):
            failures.append("the buildinfo edited: exit code %d, output without %r"
                            % (result.returncode, wanted))
        if "gzip:" in result.stdout or "cmake:" in result.stdout:
            failures.append("the buildinfo edited: a package named whose version is the same")
        with open(path, "w") as f:
            f.write(original)

        with open(os.path.join(dist, made), "a") as f:
            f.write("changed\n")
        result = rebuild(copy, dist)
        if (result.returncode != 1 or "  %s: the folder's file" % made not in result.stdout or
                "every package of the buildinfo has its version here" not in result.stdout):
            failures.append("a file changed: exit code %d, not named" % result.returncode)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
