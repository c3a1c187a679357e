#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""scripts/demo.sh, run as a new user runs it, in a copy of the sources: quiet while the build
works; when the configuration or the build fails, the demo shows their own messages and ends
with an exit code other than 0; with a program of the build missing, it installs the build's
packages alone.

    demo_test.py SOURCE_DIR

The compiler is a stand-in (CXX) that hands every call to the real one but refuses the unit
named in REFUSE_UNIT (every call with "everything"), saying so on standard error. The package
tools are stand-ins on PATH that record what they are asked."""

import os
import shutil
import subprocess
import sys
import tempfile

from tooling_support import check, copy_sources, finish

source = sys.argv[1]
REFUSAL = "stand-in compiler: refusing"


def write_program(path, body):
    with open(path, "w") as script:
        script.write("#!/bin/sh\n" + body)
    os.chmod(path, 0o755)


def stand_in_path(folder, hidden):
    """A folder of links to every program on PATH but the hidden ones (stand-ins go in first)."""
    for directory in os.environ["PATH"].split(os.pathsep):
        if not os.path.isdir(directory):
            continue
        for name in sorted(os.listdir(directory)):
            target, link = os.path.join(directory, name), os.path.join(folder, name)
            if name in hidden or os.path.lexists(link) or not os.access(target, os.X_OK):
                continue
            os.symlink(target, link)
    return folder


def build_packages():
    table = subprocess.run(["bash", os.path.join(source, "scripts", "install-deps.sh"), "--table"],
                           check=True, capture_output=True, text=True).stdout
    return {row.split()[1] for row in table.splitlines() if row.split() and row.split()[2] == "build"}


with tempfile.TemporaryDirectory(prefix="demo-test.") as scratch:
    clone = os.path.join(scratch, "clone")
    copy_sources(source, clone)
    compiler = os.path.join(scratch, "refusing-c++")
    write_program(compiler, """for argument; do
  case "$REFUSE_UNIT" in
    everything) ;;
    "") continue ;;
    *) case "$argument" in */"$REFUSE_UNIT") ;; *) continue ;; esac ;;
  esac
  echo "%s ${REFUSE_UNIT}" >&2
  exit 1
done
exec %s "$@"
""" % (REFUSAL, shutil.which("g++")))
    temporary = os.path.join(scratch, "tmp")
    os.makedirs(temporary)

    def demo(refuse="", path=None):
        env = dict(os.environ, CXX=compiler, REFUSE_UNIT=refuse, TMPDIR=temporary)
        if path:
            env["PATH"] = path
        run = subprocess.run(["bash", os.path.join(clone, "scripts", "demo.sh")], env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240)
        return run.returncode, run.stdout + run.stderr

    # Each failure is the demo's own, said at once: not a later step failing for want of what
    # the failed one should have made.
    code, output = demo(refuse="everything")
    check(code != 0 and REFUSAL + " everything" in output and
          "demo.sh: the configuration of build/programs failed" in output and
          "showstop intro.wav, in " not in output,
          "a configuration that fails: exit code not 0, CMake's messages with the compiler's shown",
          output)
    shutil.rmtree(os.path.join(clone, "build"))

    code, output = demo(refuse="presenter/typewriter.cpp")
    check(code != 0 and REFUSAL + " presenter/typewriter.cpp" in output and
          "typewriter.cpp.o" in output and "demo.sh: the build of showstop failed" in output and
          "showstop intro.wav, in " not in output,
          "a build that fails: exit code not 0, the compiler's message naming the unit shown",
          output)

    code, output = demo()
    check(code == 0 and output.startswith("showstop intro.wav, in "),
          "a build that works is quiet: the presenter's run is the first thing shown", output)

    # git missing from PATH: the demo installs, and the package tools answer that nothing is
    # installed and record what they are asked.
    tools = os.path.join(scratch, "tools")
    os.makedirs(tools)
    asked = os.path.join(scratch, "apt-get.asked")
    write_program(os.path.join(tools, "dpkg-query"), "exit 1\n")
    write_program(os.path.join(tools, "apt-get"), 'echo "$*" >>"%s"\n' % asked)
    code, output = demo(path=stand_in_path(tools, {"git"}))
    installs = [line.split() for line in open(asked).read().splitlines()
                if line.split()[:1] == ["install"]] if os.path.exists(asked) else []
    packages = [word for word in installs[0][1:] if not word.startswith("-")] if installs else []
    check(code == 0 and len(installs) == 1 and sorted(packages) == sorted(build_packages()),
          "with a program of the build missing it installs the build's packages alone (%s)"
          % " ".join(sorted(build_packages())),
          "asked: %s\n%s" % (installs, output))

finish()
