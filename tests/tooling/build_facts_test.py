#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""cmake/build_facts.cmake, the commit that `jobcheck --version` tells, on scratch git
repositories: the whole line for each state of the sources, not only its start.

    build_facts_test.py CMAKE SOURCE_DIR"""

import os
import subprocess
import sys
import tempfile

from tooling_support import check, finish

cmake, source = sys.argv[1:3]
script = os.path.join(source, "cmake", "build_facts.cmake")
NO_CHECKOUT = "unknown: the sources are no git checkout"


def git(folder, *words):
    return subprocess.run(["git", "-C", folder, "-c", "user.name=t", "-c", "user.email=t@t"] +
                          list(words), check=True, capture_output=True, text=True).stdout.strip()


def told_commit(folder, scratch, given=""):
    """The commit text the script writes for sources in FOLDER, called as the build calls it
    (COMMIT always given, empty unless BUILD_COMMIT is set), or by hand without COMMIT (None)."""
    output = os.path.join(scratch, "facts.cpp")
    if os.path.exists(output + ".commit"):
        os.remove(output + ".commit")
    subprocess.run([cmake, "-DSOURCE_DIR=" + folder, "-DOUTPUT=" + output, "-DPRODUCT=p",
                    "-DVERSION=1", "-DBUILD_NAME=b"] +
                   ([] if given is None else ["-DCOMMIT=" + given]) + ["-P", script],
                   check=True, capture_output=True)
    with open(output + ".commit") as f:
        return f.read()


def repository(folder):
    os.makedirs(folder)
    git(folder, "init", "-q")
    with open(os.path.join(folder, "tracked.txt"), "w") as f:
        f.write("one\n")
    git(folder, "add", "tracked.txt")
    git(folder, "commit", "-q", "-m", "one")
    return git(folder, "rev-parse", "HEAD")


def change(folder, name, content):
    with open(os.path.join(folder, name), "w") as f:
        f.write(content)


with tempfile.TemporaryDirectory(prefix="build-facts.") as scratch:
    sources = os.path.join(scratch, "sources")
    head = repository(sources)
    # (what, how the sources are changed before the build, the commit told)
    cases = [
        ("a clean checkout", lambda: None, head),
        ("an untracked file is no local change", lambda: change(sources, "new.txt", "x\n"), head),
        ("a tracked file changed", lambda: change(sources, "tracked.txt", "two\n"),
         head + ", with local changes"),
        ("a change staged", lambda: git(sources, "add", "tracked.txt"), head + ", with local changes"),
    ]
    for what, prepare, expected in cases:
        prepare()
        told = told_commit(sources, scratch)
        check(told == expected, "%s: %r" % (what, expected), "told: %r" % told)
    told = told_commit(sources, scratch, given=None)
    check(told == head + ", with local changes", "COMMIT not given at all: git tells it",
          "told: %r" % told)

    copy = os.path.join(scratch, "plain")
    os.makedirs(copy)
    check(told_commit(copy, scratch) == NO_CHECKOUT, "sources that are no git checkout")
    inside = os.path.join(sources, "inside")
    os.makedirs(inside)
    check(told_commit(inside, scratch) == NO_CHECKOUT,
          "a folder inside another checkout is no checkout of its own")
    check(told_commit(sources, scratch, given="abc, as given") == "abc, as given",
          "a commit given is told as it is")

finish()
