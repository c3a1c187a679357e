#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The walls between the folders (cmake/floors.cmake), tried with probe units in a copy of the
sources: a unit of a folder compiles with an include of what its folder declares and fails, for
want of the file, with one of anything else: a room it does not declare, a room that one of
its rooms uses, the floor above, the other folder of its floor, the source tree as a whole. An
include spelt from the including file, or through the views' inner folders, which the compiler
would find, is refused by the include check the test command runs (include_names.py). A
folder's library that declares a folder of its own floor is refused by the configuration.

    walls_test.py CMAKE SOURCE_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile

from tooling_support import check, copy_sources, finish

cmake, source = sys.argv[1], sys.argv[2]
names_check = os.path.join(os.path.dirname(os.path.abspath(__file__)), "include_names.py")

# Where a probe unit goes, and the object of it that the build makes.
FOLDERS = {
    "common/time": "common/CMakeFiles/common_time.dir/time/wall_probe.cpp.o",
    "common/program": "common/CMakeFiles/common_program.dir/program/wall_probe.cpp.o",
    "presenter": "presenter/CMakeFiles/presenter.dir/wall_probe.cpp.o",
    "fetcher": "fetcher/CMakeFiles/fetcher.dir/wall_probe.cpp.o",
    "jobcheck": "jobcheck/CMakeFiles/jobcheck_checks.dir/wall_probe.cpp.o",
}

# (folder, include, what it is): the includes that compile.
SEEN = [
    ("common/time", "common/seam/seam.hpp", "a declared room"),
    ("common/program", "common/console/console.hpp",
     "a declared room whose header includes a room the unit's folder does not declare (time)"),
    ("presenter", "common/console/console.hpp", "a room of common/"),
    ("fetcher", "common/files/files.hpp", "a room of common/"),
    ("jobcheck", "presenter/desktop.hpp", "the floor below"),
    ("jobcheck", "fetcher/net.hpp", "the floor below"),
]
# The includes that do not compile.
WALLED = [
    ("common/time", "common/files/files.hpp", "a room not declared"),
    ("common/program", "common/time/stopwatch.hpp", "a room that a declared room uses"),
    ("presenter", "jobcheck/dry_delay.hpp", "the floor above"),
    ("presenter", "fetcher/net.hpp", "across the floor"),
    ("fetcher", "presenter/players.hpp", "across the floor"),
    ("presenter", "tests/fakes/fake_clock.hpp", "the source tree as a whole"),
]
# The includes, as written, that the include check refuses.
MISNAMED = [
    ("common/time", '"../text/text.hpp"', "spelt from the including file"),
    ("common/program", '"common/console/common/time/clock.hpp"', "through a view's inner folders"),
    ("common/program", "<common/console/common/time/clock.hpp>", "the same, in angle brackets"),
]


def run(command):
    done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def write_probe(clone, folder, include=None):
    """The probe unit of `folder`, with an include written as given ('"name"' or '<name>')."""
    with open(os.path.join(clone, folder, "wall_probe.cpp"), "w") as unit:
        if include:
            unit.write("#include %s\n\n" % include)
        unit.write("int wall_probe() { return 0; }\n")


def compile_probe(clone, tree, folder, include):
    write_probe(clone, folder, '"%s"' % include)
    return run([cmake, "--build", tree, "--target", FOLDERS[folder]])


def not_found(output, include):
    """The compiler's words for an include it found no file for (GCC's, or clang's)."""
    return ("%s: No such file or directory" % include in output
            or "'%s' file not found" % include in output)


with tempfile.TemporaryDirectory(prefix="walls-test.") as scratch:
    clone = os.path.join(scratch, "sources")
    tree = os.path.join(scratch, "tree")
    copy_sources(source, clone)
    code, output = run([sys.executable, names_check, clone])
    check(code == 0, "the sources pass the include check", output)
    # The units are there before the configuration, which gathers each folder's sources.
    for folder in FOLDERS:
        write_probe(clone, folder)
    code, output = run([cmake, "-S", clone, "-B", tree, "-G", "Ninja", "-DBUILD_TESTING=OFF"])
    check(code == 0, "the copy configures", output)
    if code == 0:
        for folder, include, what in SEEN:
            code, output = compile_probe(clone, tree, folder, include)
            check(code == 0, "%s sees %s: %s" % (folder, include, what), output)
        for folder, include, what in WALLED:
            code, output = compile_probe(clone, tree, folder, include)
            check(code != 0 and not_found(output, include),
                  "%s does not see %s: %s" % (folder, include, what), output)
        for folder, include, what in MISNAMED:
            write_probe(clone, folder, include)
            code, output = run([sys.executable, names_check, clone])
            check(code == 1 and "%s/wall_probe.cpp:1: #include %s" % (folder, include) in output,
                  "the include check refuses %s in %s: %s" % (include, folder, what), output)
            write_probe(clone, folder)

    # A folder's library that declares the other folder of its floor.
    listing = os.path.join(clone, "fetcher", "CMakeLists.txt")
    with open(listing) as text:
        declared = text.read()
    with open(listing, "w") as text:
        text.write(declared.replace("USES common_text", "USES presenter common_text"))
    shutil.rmtree(tree)
    code, output = run([cmake, "-S", clone, "-B", tree, "-G", "Ninja", "-DBUILD_TESTING=OFF"])
    check(code != 0 and "fetcher (floor 1) uses presenter (floor 1)" in output,
          "the configuration refuses fetcher declaring presenter", output)

finish()
