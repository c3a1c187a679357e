#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The programs build and link on every Debian 12 point release: a fresh tree of the three
programs (BUILD_TESTING=OFF, as the demo builds them) is configured with a sys/pidfd.h that
declares the pidfd functions without C linkage first on the include path, as libc6-dev
2.36-9+deb12u14 ships it, and must build. That the header shows the fault is checked first: a
unit that calls pidfd_open through it does not link.

    pidfd_header_test.py CMAKE SOURCE_DIR"""

import os
import subprocess
import sys
import tempfile

from tooling_support import check, finish

cmake, source = sys.argv[1], sys.argv[2]
fixture = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pidfd_without_c_linkage")
flags = "-I" + fixture


def run(command, cwd=None):
    done = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


with tempfile.TemporaryDirectory(prefix="pidfd-header.") as scratch:
    probe = os.path.join(scratch, "probe.cpp")
    with open(probe, "w") as unit:
        unit.write("#include <sys/pidfd.h>\nint main() { return pidfd_open(1, 0) < 0; }\n")
    code, output = run(["c++", flags, probe, "-o", os.path.join(scratch, "probe")])
    check(code != 0 and "undefined reference to `pidfd_open(int, unsigned int)'" in output,
          "the fixture header gives pidfd_open C++ linkage: a unit calling it does not link",
          output)

    tree = os.path.join(scratch, "tree")
    jobs = str(min(os.cpu_count() or 1, 6))
    code, output = run([cmake, "-S", source, "-B", tree, "-G", "Ninja", "-DBUILD_TESTING=OFF",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCMAKE_CXX_FLAGS=" + flags])
    check(code == 0, "the programs' tree configures with the fixture header first", output)
    if code == 0:
        code, output = run([cmake, "--build", tree, "-j", jobs])
        check(code == 0, "the three programs build and link with it", output)
        for program in ("showstop", "webfetch", "jobcheck"):
            check(os.path.isfile(os.path.join(tree, "bin", program)), "bin/" + program + " is there")

finish()
