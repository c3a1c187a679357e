#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Each room of common/ sees only its own headers and those of the rooms it declares
(common/CMakeLists.txt): in a copy of the sources, a unit put into the time room compiles with an
include of a room it declares (seam) and fails with one of a room it does not (files).

    rooms_test.py CMAKE SOURCE_DIR"""

import os
import subprocess
import sys
import tempfile

from tooling_support import check, copy_sources, finish

cmake, source = sys.argv[1], sys.argv[2]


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
    copy_sources(source, clone)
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

finish()
