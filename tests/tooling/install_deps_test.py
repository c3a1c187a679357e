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


# (what, scopes given, packages installed already, exit code)
CASES = [
    ("the build's scope", ["build"], [], 0),
    ("two scopes", ["fuzz", "release"], [], 0),
    ("a scope whose packages are partly there", ["build"], ["cmake", "git"], 0),
    ("no scope: every package of the table", [], [], 0),
    ("an unknown scope is refused, nothing asked", ["build", "no-such-scope"], [], 2),
]

for what, scopes, installed, exit_code in CASES:
    with tempfile.TemporaryDirectory(prefix="install-deps.") as scratch:
        asked = os.path.join(scratch, "apt-get.asked")
        write_program(os.path.join(scratch, "dpkg-query"),
                      'case " %s " in *" $3 "*) echo "install ok installed" ;; *) exit 1 ;; esac\n'
                      % " ".join(installed))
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
