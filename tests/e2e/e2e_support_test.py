#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The shared pieces of the end-to-end scripts: a failed check or requirement must give a FAIL
line and a failing exit code, a met one an ok line and 0, a missing tool the skip line and the
skip code, and the re-run in namespaces must run the scenario exactly once. Each case runs in a
fresh interpreter, since the count of failures lives for the whole test."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from e2e_support import INSIDE, SKIP, Fetcher  # noqa: E402


def run_python(code, env=None):
    """Runs code with the shared pieces importable; its exit code and output."""
    done = subprocess.run([sys.executable, "-c", "import sys; sys.path.insert(0, %r)\n" % HERE + code],
                          capture_output=True, text=True, timeout=60, env=env)
    return done.returncode, done.stdout


class Reporting(unittest.TestCase):
    def test_checks_are_counted_into_the_exit_code(self):
        cases = [
            ("check(True, 'one')\ncheck(True, 'two')", 0, ["ok    one", "ok    two"]),
            ("check(True, 'one')\ncheck(False, 'two')\ncheck(False, 'three')", 1,
             ["ok    one", "FAIL  two", "FAIL  three", "2 check(s) failed"]),
        ]
        for body, code, lines in cases:
            with self.subTest(body=body):
                self.assertEqual(run_python("from e2e_support import *\n%s\nsys.exit(exit_code())"
                                            % body), (code, "\n".join(lines) + "\n"))

    def test_a_scenario_is_one_check_that_stops_at_its_first_unmet_requirement(self):
        cases = [
            ("pass", 0, "ok    name\n"),
            ("require(1 == 1, 'met')\nrequire(1 == 2, 'first')\nrequire(False, 'second')", 1,
             "FAIL  name: first\n1 check(s) failed\n"),
            ("require_equal(b'x', b'y', 'bytes')", 1,
             "FAIL  name: bytes: got b'x', expected b'y'\n1 check(s) failed\n"),
            ("raise KeyError('surprise')", 1, "FAIL  name: unexpected error\n1 check(s) failed\n"),
        ]
        for body, code, output in cases:
            with self.subTest(body=body):
                program = ("from e2e_support import *\ndef scenario():\n%s\n"
                           "sys.exit(run_scenario('name', scenario))"
                           % "\n".join("    " + line for line in body.split("\n")))
                self.assertEqual(run_python(program), (code, output))


class Namespaces(unittest.TestCase):
    PROGRAM = ("from e2e_support import *\n"
               "sys.argv = ['/some/script.py']\n"
               "sys.exit(in_own_namespaces(['-m'], %r, lambda: print('inside') or 5, why=%r))")

    def test_a_missing_tool_skips(self):
        code, output = run_python(self.PROGRAM % (["no-such-tool-here"], " for a reason"))
        self.assertEqual((code, output),
                         (SKIP, "skipped: needs root, unshare and no-such-tool-here for a reason\n"))

    def test_the_second_run_calls_the_scenario_once(self):
        env = dict(os.environ, **{INSIDE: "/some/script.py"})
        self.assertEqual(run_python(self.PROGRAM % ([], ""), env), (5, "inside\n"))
        # The marker of another script does not count.
        env[INSIDE] = "/other/script.py"
        code, output = run_python(self.PROGRAM % (["no-such-tool-here"], ""), env)
        self.assertEqual(code, SKIP)


class Running(unittest.TestCase):
    def test_the_command_line_of_a_run(self):
        with tempfile.TemporaryDirectory(prefix="e2e-support-test-") as scratch:
            native = Fetcher("bin/webfetch", False, os.path.join(scratch, "native"))
            program = os.path.abspath("bin/webfetch")
            self.assertEqual(native.command(), [program])
            self.assertEqual(native.command(["setpriv", "--"]), ["setpriv", "--", program])
            self.assertEqual(Fetcher("bin/webfetch", True, os.path.join(scratch, "wine")).command(),
                             ["wine", program])
            # Text and bytes alike, each line ended by CR LF.
            native.job("http://localhost/x", b"out.bin")
            self.assertEqual(native.job_file(), b"http://localhost/x\r\nout.bin\r\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
