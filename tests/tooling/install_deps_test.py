#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""scripts/install-deps.sh installs the packages of the scopes it is given, and of those alone:
the package tools are stand-ins on PATH (dpkg-query answers from a list of installed packages,
apt-get records what it is asked), and what it asks for is compared with the table's rows of
those scopes.

    install_deps_test.py SOURCE_DIR"""

import os
import subprocess
import sys
import tempfile

from tooling_support import check, finish

source = sys.argv[1]
script = os.path.join(source, "scripts", "install-deps.sh")


def write_program(path, body):
    with open(path, "w") as program:
        program.write("#!/bin/sh\n" + body)
    os.chmod(path, 0o755)


table = subprocess.run(["bash", script, "--table"], check=True, capture_output=True,
                       text=True).stdout
rows = [line.split()[:3] for line in table.splitlines() if line.strip()]


def packages_of(scopes):
    return sorted({package for _, package, scope in rows if not scopes or scope in scopes})


# The status dpkg-query gives for a package dpkg knows: installed (wanted, held, or marked for
# removal but still there), or known without being installed.
INSTALLED = {"cmake": "install ok installed", "git": "hold ok installed",
             "ninja-build": "deinstall ok installed"}
KNOWN_ONLY = {"cmake": "deinstall ok config-files", "git": "unknown ok not-installed",
              "g++": "install ok half-installed", "ninja-build": "install reinstreq installed"}

# (what, scopes given, {package: status dpkg-query gives}, exit code); packages absent from
# the status table are unknown to dpkg
CASES = [
    ("the build's scope", ["build"], {}, 0),
    ("two scopes", ["fuzz", "release"], {}, 0),
    # Scopes are whole names: host-tests is not tests, windows-tests not tests either.
    ("a scope that ends in another scope's name", ["host-tests"], {}, 0),
    ("a scope whose packages are partly there", ["build"], INSTALLED, 0),
    ("packages dpkg knows but has not installed", ["build"], KNOWN_ONLY, 0),
    ("no scope: every package of the table", [], {}, 0),
    ("an unknown scope is refused, nothing asked", ["build", "no-such-scope"], {}, 2),
]

for what, scopes, statuses, exit_code in CASES:
    installed = [package for package, status in statuses.items() if status.endswith(" ok installed")]
    with tempfile.TemporaryDirectory(prefix="install-deps.") as scratch:
        asked = os.path.join(scratch, "apt-get.asked")
        # dpkg-query -W -f='${Status}' PACKAGE: the status, without a line end, or an error.
        answers = "".join("  %s) printf '%%s' '%s' ;;\n" % (package, status)
                          for package, status in statuses.items())
        write_program(os.path.join(scratch, "dpkg-query"),
                      'case "$3" in\n%s  *) echo "dpkg-query: no packages found matching $3" >&2; exit 1 ;;\nesac\n'
                      % answers)
        write_program(os.path.join(scratch, "apt-get"), 'echo "$*" >>"%s"\n' % asked)
        write_program(os.path.join(scratch, "dpkg"), 'echo "dpkg $*" >>"%s"\n' % asked)
        run = subprocess.run(["bash", script] + scopes, stdin=subprocess.DEVNULL,
                             env=dict(os.environ, PATH=scratch + os.pathsep + os.environ["PATH"]),
                             capture_output=True, text=True, timeout=60)
        lines = open(asked).read().splitlines() if os.path.exists(asked) else []
    installs = [line.split() for line in lines if line.split()[:1] == ["install"]]
    got = sorted(word for words in installs for word in words[1:] if not word.startswith("-"))
    if exit_code != 0:
        check(run.returncode == exit_code and not lines, what, run.stdout + run.stderr)
        continue
    wanted = [package for package in packages_of(scopes) if package not in installed]
    check(run.returncode == 0 and len(installs) == 1 and got == wanted,
          "%s: %s" % (what, " ".join(wanted) if len(wanted) < 8 else "%d packages" % len(wanted)),
          "asked: %s\n%s" % (lines, run.stdout + run.stderr))

finish()
