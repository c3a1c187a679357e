#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Each room of common/ sees only its own headers and those of the rooms it declares
(common/CMakeLists.txt): in a copy of the sources, a unit put into the time room compiles with an
include of a room it declares (seam) and fails with one of a room it does not (files).

    rooms_test.py CMAKE SOURCE_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile

cmake, source = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what, output=""):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
        if output:
            print("    " + output.strip().replace("\n", "\n    "))


def copy_sources(destination):
    """The files git knows of or would add, as they are now."""
    listing = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], check=True, capture_output=True).stdout
    for name in listing.decode().split("\0"):
        if not name or not os.path.isfile(os.path.join(source, name)) or name.startswith("build/"):
            continue
        target = os.path.join(destination, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(os.path.join(source, name), target)


def build_time_room(clone, tree, include):
    """The exit code and output of building the time room with a unit that includes `include`."""
    with open(os.path.join(clone, "common", "time", "room_probe.cpp"), "w") as unit:
        unit.write('#include "%s"\n\nint room_probe() { return 0; }\n' % include)
    run = subprocess.run([cmake, "--build", tree, "--target", "common_time"],
                         stdin=subprocess.DEVNULL, capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


with tempfile.TemporaryDirectory(prefix="rooms-test.") as scratch:
    clone = os.path.join(scratch, "sources")
    tree = os.path.join(scratch, "tree")
    copy_sources(clone)
    # The unit is there before the configuration, which gathers each room's sources.
    with open(os.path.join(clone, "common", "time", "room_probe.cpp"), "w") as unit:
        unit.write("int room_probe() { return 0; }\n")
    configure = subprocess.run([cmake, "-S", clone, "-B", tree, "-G", "Ninja",
                                "-DBUILD_TESTING=OFF"], stdin=subprocess.DEVNULL,
                               capture_output=True, text=True)
    check(configure.returncode == 0, "the copy configures", configure.stdout + configure.stderr)
    if configure.returncode == 0:
        code, output = build_time_room(clone, tree, "common/seam/seam.hpp")
        check(code == 0, "an include of a declared room compiles (time uses seam)", output)
        code, output = build_time_room(clone, tree, "common/files/files.hpp")
        check(code != 0 and "common/files/files.hpp" in output,
              "an include of an undeclared room does not compile (time does not use files)",
              output)

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
