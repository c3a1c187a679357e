#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""End-to-end check of the Linux showstop's keys on a pseudo-terminal that is its controlling
terminal and its standard input and output, where the terminal misbehaves:

    terminal_faults.py SHOWSTOP TTY_OPEN_FAILURE

- /dev/tty cannot be opened (a preload fails the open with EIO, or with EINTR a few times or
  every time): showstop still takes its keys, from standard input; EINTR is retried first.
- The terminal never answers the cursor question: a key typed while showstop waits for the
  answer is still its key, for the key wait and for the typing alike.
- No terminal to read keys from at all: the key wait ends by itself.

Each run must end on the one key it is given, with exit code 0 and the terminal in the mode it
had before.
"""
import fcntl
import os
import select
import signal
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import check, exit_code  # noqa: E402

CURSOR_QUESTION = b"\x1b[6n"
BOUND = 10.0        # seconds a run may take, its key included


class Run:
    """showstop on a new pseudo-terminal in a session of its own."""

    def __init__(self, showstop, workdir, environment, keys_from_terminal=True):
        self.master, self.slave = os.openpty()
        self.mode_before = termios.tcgetattr(self.slave)
        self.output = b""
        self.status = None
        self.pid = os.fork()
        if self.pid == 0:
            try:
                os.setsid()
                if keys_from_terminal:
                    fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
                    os.dup2(self.slave, 0)
                else:   # no controlling terminal, standard input not a terminal
                    os.dup2(os.open(os.devnull, os.O_RDONLY), 0)
                for fd in (1, 2):
                    os.dup2(self.slave, fd)
                os.chdir(workdir)
                os.execve(showstop, [showstop, "intro.wav"], dict(os.environ, **environment))
            finally:
                os._exit(127)

    def read_until(self, wanted, seconds):
        """Reads the terminal until WANTED has been written or the program ended; True if seen."""
        deadline = time.monotonic() + seconds
        while wanted not in self.output and self.status is None and time.monotonic() < deadline:
            ready, _, _ = select.select([self.master], [], [], 0.02)
            if ready:
                self.output += os.read(self.master, 4096)
            self.poll()
        return wanted in self.output

    def poll(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = status

    def type(self, keys):
        os.write(self.master, keys)

    def wait_end(self, seconds):
        """True when the program ended within the time; it is killed otherwise."""
        deadline = time.monotonic() + seconds
        while self.status is None and time.monotonic() < deadline:
            self.read_until(b"\0never", 0.05)
        return self.status is not None

    def close(self):
        """Ends the run's session (showstop and the sound player it may have started)."""
        self.poll()
        try:
            os.killpg(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        if self.status is None:
            os.waitpid(self.pid, 0)
        os.close(self.master)
        os.close(self.slave)


def job(workdir, body):
    with open(os.path.join(workdir, "match.tmp"), "wb") as f:
        f.write(body)


def ended_soundly(run, what):
    ended = run.wait_end(BOUND)
    check(ended and os.WIFEXITED(run.status) and os.WEXITSTATUS(run.status) == 0,
          "%s: showstop ends on the key with exit code 0" % what)
    check(ended and termios.tcgetattr(run.slave) == run.mode_before,
          "%s: the terminal has its mode back" % what)


def tty_open_scenarios(showstop, shim):
    # error, failures before an open succeeds (None: every open fails), opens it must have tried
    cases = [
        ("EIO", None, 1),      # standard input serves at once
        ("EINTR", 3, 3),       # retried until it opens
        ("EINTR", None, None),  # given up after a few tries: standard input
    ]
    for error, failures, tries in cases:
        what = "/dev/tty open fails with %s %s" % (error, "always" if failures is None else "%d times" % failures)
        with tempfile.TemporaryDirectory(prefix="terminal-faults-") as workdir:
            job(workdir, b"0\r\n0\r\nshown\r\n")
            log = os.path.join(workdir, "opens.log")
            environment = {"LD_PRELOAD": shim, "TTY_OPEN_ERROR": error, "TTY_OPEN_LOG": log}
            # In a sanitized build the preload comes before the sanitizer's runtime, which
            # would refuse to start; the preload only wraps open, so the order is harmless.
            asan = os.environ.get("ASAN_OPTIONS")
            environment["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "verify_asan_link_order=0"
            if failures is not None:
                environment["TTY_OPEN_FAILURES"] = str(failures)
            run = Run(showstop, workdir, environment)
            try:
                # The terminal answers the cursor question, as a real one does.
                if run.read_until(CURSOR_QUESTION, BOUND):
                    run.type(b"\x1b[1;1R")
                check(run.read_until(b"shown", BOUND), "%s: the text is shown" % what)
                run.read_until(b"\0never", 0.3)
                check(run.status is None, "%s: showstop waits for its key" % what)
                run.type(b"x")
                ended_soundly(run, what)
                failed = len(open(log).read().splitlines()) if os.path.exists(log) else 0
                check(failed >= 1 and (tries is None or failed == tries),
                      "%s: the failing opens were tried (%d)" % (what, failed))
            finally:
                run.close()


def silent_terminal_scenarios(showstop):
    # job file, the key typed while the cursor question waits for its answer
    cases = [
        # No text: the key is the key wait's.
        ("no text", b"0\r\n0\r\n", b"x"),
        # Text typed with pauses: the skip key is seen by the typing, so no key wait follows.
        ("text with pauses", b"1000\r\n1\r\nthe skip key\r\n", b"s"),
    ]
    for name, body, key in cases:
        what = "terminal that never answers, %s, %r typed during the question" % (name, key)
        with tempfile.TemporaryDirectory(prefix="terminal-faults-") as workdir:
            job(workdir, body)
            run = Run(showstop, workdir, {})
            try:
                check(run.read_until(CURSOR_QUESTION, BOUND), "%s: showstop asks the cursor" % what)
                time.sleep(0.1)   # well inside the time the answer is waited for
                run.type(key)
                ended_soundly(run, what)
            finally:
                run.close()


def no_key_source_scenario(showstop):
    what = "no controlling terminal and standard input not a terminal"
    with tempfile.TemporaryDirectory(prefix="terminal-faults-") as workdir:
        job(workdir, b"0\r\n0\r\nshown\r\n")
        run = Run(showstop, workdir, {}, keys_from_terminal=False)
        try:
            check(run.read_until(b"shown", BOUND), "%s: the text is shown" % what)
            # No key can ever come: the key wait ends by itself.
            ended = run.wait_end(BOUND)
            check(ended and os.WIFEXITED(run.status) and os.WEXITSTATUS(run.status) == 0,
                  "%s: showstop ends with exit code 0, no key waited for" % what)
        finally:
            run.close()


def main():
    showstop, shim = (os.path.abspath(p) for p in sys.argv[1:3])
    tty_open_scenarios(showstop, shim)
    silent_terminal_scenarios(showstop)
    no_key_source_scenario(showstop)
    return exit_code()


if __name__ == "__main__":
    sys.exit(main())
