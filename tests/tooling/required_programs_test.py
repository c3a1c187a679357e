#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The configuration's check of the programs of the table in scripts/install-deps.sh
(cmake/required_programs.cmake): a tree configured with a required program hidden stops, naming
the program and its package; the programs' tree (BUILD_TESTING=OFF) wants only the build's.

    required_programs_test.py CMAKE SOURCE_DIR

A program is hidden by a PATH of one stand-in folder, holding links to every program on PATH
but the hidden ones, and by CMake not searching its system folders (/usr/bin and the like)."""

import os
import subprocess
import sys
import tempfile

from tooling_support import check, failures, finish

cmake, source = sys.argv[1], sys.argv[2]


def table():
    """(program, package, scope) of each row of the table."""
    text = subprocess.run(["bash", os.path.join(source, "scripts", "install-deps.sh"), "--table"],
                          check=True, capture_output=True, text=True).stdout
    return [tuple(line.split()[:3]) for line in text.splitlines() if line.strip()]


def stand_in_path(folder, hidden):
    """A folder of links to every program on PATH whose name is not in `hidden`."""
    for directory in os.environ["PATH"].split(os.pathsep):
        if not os.path.isdir(directory):
            continue
        for name in sorted(os.listdir(directory)):
            target = os.path.join(directory, name)
            link = os.path.join(folder, name)
            if name in hidden or os.path.lexists(link) or not os.access(target, os.X_OK):
                continue
            os.symlink(target, link)
    return folder


def configure(scratch, hidden, build_testing):
    """The output and exit code of a fresh configuration with those programs hidden."""
    folder = os.path.join(scratch, "bin")
    os.makedirs(folder)
    path = stand_in_path(folder, hidden)
    run = subprocess.run([cmake, "-S", source, "-B", os.path.join(scratch, "tree"), "-G", "Ninja",
                          "-DBUILD_TESTING=" + build_testing,
                          "-DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF"],
                         env=dict(os.environ, PATH=path), capture_output=True, text=True)
    return run.stdout + run.stderr, run.returncode


rows = table()
build_programs = {program for program, _, scope in rows if scope == "build"}
# The programs of every other scope, but for those the build wants too, and for those written
# with a folder, which no PATH hides.
others = {program for program, _, scope in rows
          if scope != "build" and program != "-" and "/" not in program} - build_programs
# (what, programs hidden, BUILD_TESTING, the line naming the missing one, or None: configures)
CASES = [
    ("a program of the build hidden stops the programs' tree", {"git"}, "OFF",
     "git (package git)"),
    ("the programs' tree configures without any program of the other scopes", others, "OFF",
     None),
    ("a program of the tests hidden stops the tree with tests", {"tmux"}, "ON",
     "tmux (package tmux)"),
]

for what, hidden, build_testing, named in CASES:
    with tempfile.TemporaryDirectory(prefix="required-programs.") as scratch:
        output, code = configure(scratch, hidden, build_testing)
    if named is None:
        check(code == 0, what)
    else:
        check(code != 0 and ("  " + named + ":") in output, what + ", naming " + named)
    if failures and failures[-1].startswith(what):
        print("    hidden: %s\n    %s" % (" ".join(sorted(hidden)),
                                           output.strip().replace("\n", "\n    ")))

finish()
