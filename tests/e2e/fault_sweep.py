#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Every system call of a run failed in turn: the programs' fault builds (tests/fixtures/
fault_*.cpp) run once clean, counting the calls their devices make, then once for each N up to
that count with the Nth call failed with the error of the kind (or, for "short", the Nth call
that moves bytes cut to half). After each run:

- it ended within its bound, with exit code 0 (or 3, the quiet end);
- its files are as a run leaves them after that failure: the clean run's, or the job file left
  as it was or a part of the clean run's line, the output file as it was, empty or a part of the
  body; for a kind a real program must ride out (EINTR on the calls that a signal cuts short, a
  short write or send) exactly the clean run's, the request on the wire included;
- (Linux) the terminal is back in the mode it had, and no player or sound player it started is
  still running unless the failed call was one that asks it to end.

    fault_sweep.py --program build/host/tests/fixtures/fault_webfetch [--wine] [--kinds K,...]
                   [--every S] SCENARIO

SCENARIO: showstop_wave (a job with a wave file), showstop_player (a job with a player),
webfetch (a local server on port 80, in a network namespace of the script's own). --every S
takes every S-th N only (the Windows build under Wine, whose runs are slow); the first and last
N are always taken.
"""

import argparse
import fcntl
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import (CRLF, Failure, LoopbackServer, in_own_namespaces,  # noqa: E402
                         overlay_wine_prefix, remove_scratch, require, run,
                         run_scenario)

# The kinds of each build; the errors of sockets only where there are sockets (on showstop's
# calls they would be one more error without a meaning of its own, as EIO is).
LINUX_KINDS = ["EINTR", "EIO", "ENOSPC", "EACCES", "EAGAIN", "short"]
LINUX_SOCKET_KINDS = ["ECONNRESET", "ETIMEDOUT"]
WINDOWS_KINDS = ["ERROR_SHARING_VIOLATION", "ERROR_DISK_FULL", "ERROR_ACCESS_DENIED", "short"]
WINDOWS_SOCKET_KINDS = ["WSAECONNRESET", "WSAEWOULDBLOCK"]
# The calls that a signal may cut short and that a real program makes again: EINTR on them must
# leave the run as a clean one.
INTERRUPTIBLE = {"read", "write", "open", "poll", "waitpid", "tcsetattr", "recv", "send", "flock",
                 "connect"}
# The calls by which showstop asks its player to end: when one fails, the player runs on.
ENDING_THE_PLAYER = {"pidfd_open", "pidfd_send_signal", "fork", "pipe2", "read", "write"}
# The call by which showstop ends its sound player: refused, the player runs on.
ENDING_THE_SOUND = {"kill"}
BOUND = 20          # seconds a run may take
NUDGE = 0.3         # a run still going gets a key this often, as a user would press one

BODY = b"<html>every byte of the body</html>" * 40
REQUEST = b"GET /page HTTP/1.0\r\n\r\n"
JOB_TEXT = b"0\r\n0\r\nthe first line of the text\r\nand the second\r\n"


class Outcome:
    def __init__(self, code, report, seconds):
        self.code = code
        self.seconds = seconds
        self.calls = []
        self.total = None
        self.failed = None
        for line in report.splitlines():
            word, _, rest = line.partition(" ")
            if word == "call":
                self.calls.append(rest)
            elif word == "calls":
                self.total = int(rest)
            elif word == "fault":
                self.failed = rest.split(" ", 1)[1]


def read_report(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


# ---------------------------------------------------------------- showstop on a terminal


class Terminal:
    """A pseudo-terminal that the run has as its controlling terminal, standard input, output
    and error, and that answers the cursor position question as a terminal does."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, b"\x19\x00\x50\x00\x00\x00\x00\x00")
        self.mode = termios.tcgetattr(self.slave)

    def run(self, command, cwd, env):
        slave = self.slave

        def controlling_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        started = time.monotonic()
        child = subprocess.Popen(command, cwd=cwd, env=env, stdin=slave, stdout=slave,
                                 stderr=slave, start_new_session=True,
                                 preexec_fn=controlling_terminal)
        seen = b""
        nudged_at = 0.0
        while child.poll() is None:
            elapsed = time.monotonic() - started
            if elapsed > BOUND:
                os.killpg(child.pid, signal.SIGKILL)
                child.wait()
                raise Failure("still running after %d s" % BOUND)
            if elapsed > nudged_at + NUDGE:
                os.write(self.master, b"x")
                nudged_at = elapsed
            ready, _, _ = select.select([self.master], [], [], 0.01)
            if ready:
                try:
                    seen += os.read(self.master, 65536)
                except OSError:
                    pass
                while b"\x1b[6n" in seen:
                    seen = seen.replace(b"\x1b[6n", b"", 1)
                    # The answer, and the skip key typed right after it: a key that only a
                    # terminal in raw key mode hands over before Enter.
                    os.write(self.master, b"\x1b[3;1Rs")
                seen = seen[-8:]
        self.drain()
        return child.returncode, time.monotonic() - started

    def drain(self):
        while select.select([self.master], [], [], 0)[0]:
            try:
                if not os.read(self.master, 65536):
                    break
            except OSError:
                break
        termios.tcflush(self.slave, termios.TCIFLUSH)

    def mode_now(self):
        return termios.tcgetattr(self.slave)

    def close(self):
        os.close(self.master)
        os.close(self.slave)


# The fake player and sound player: each marks itself with its role in its environment.
PLAYER_SCRIPT = """#!/bin/sh
SWEEP_ROLE=%s exec sleep 30
"""


def strict_kind(kind, failed):
    """A failure a real program rides out: its run must be a clean one."""
    return kind == "short" or (kind == "EINTR" and failed in INTERRUPTIBLE)


def environment_of(pid):
    """The environment a process began with (a forked child: its parent's), or None when it
    has ended (a zombie) or cannot be read."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            if f.read().rsplit(") ", 1)[1][0] == "Z":
                return None
        with open("/proc/%d/environ" % pid, "rb") as f:
            return f.read().split(b"\0")
    except (OSError, IndexError):
        return None


def started_by(marker):
    """Pidfds of the running processes whose environment holds the run's marker: all that the
    run started and their children, wherever they went (a detached player included), each
    with its role."""
    found = {}
    for name in os.listdir("/proc"):
        if not name.isdigit() or marker not in (environment_of(int(name)) or ()):
            continue
        try:
            pidfd = os.pidfd_open(int(name))
        except OSError:
            continue
        # The pidfd holds the number now: it names the process seen only if that still runs.
        environment = environment_of(int(name)) or ()
        if marker not in environment:
            os.close(pidfd)
            continue
        roles = [v.split(b"=", 1)[1].decode() for v in environment
                 if v.startswith(b"SWEEP_ROLE=")]
        found[pidfd] = roles[0] if roles else None
    return found


def wait_for_ends(pidfds, seconds):
    """Waits until each process has ended or `seconds` have passed; gives those still running."""
    deadline = time.monotonic() + seconds
    running = list(pidfds)
    while running:
        ended = select.select(running, [], [], max(0.0, deadline - time.monotonic()))[0]
        running = [fd for fd in running if fd not in ended]
        if not ended:
            break
    return running


def left_running(marker, patience, role):
    """The roles of the processes of the run (a process not yet in its script: `role`) still
    running `patience` seconds after the run (a machine under load ends a signalled process
    late). All of them, and any they start meanwhile, are ended."""
    found = started_by(marker)
    left = {found[fd] or role for fd in wait_for_ends(found, patience)}
    deadline = time.monotonic() + 5
    while found:
        for pidfd in found:
            try:
                signal.pidfd_send_signal(pidfd, signal.SIGKILL)
            except ProcessLookupError:
                pass
        stuck = wait_for_ends(found, max(0.0, deadline - time.monotonic()))
        for pidfd in found:
            os.close(pidfd)
        if stuck:
            raise Failure("a process of the run did not end on SIGKILL")
        found = started_by(marker)
    return left


class ShowstopJob:
    def __init__(self, program, scratch, player, wine_env=None):
        self.program = program
        self.player = player
        self.wine_env = wine_env
        self.root = os.path.join(scratch, "box")
        self.work = os.path.join(self.root, "work")
        self.bin = os.path.join(scratch, "bin")
        os.makedirs(self.work)
        os.makedirs(self.bin)
        for name in ("aplay", "fakeplayer"):
            path = os.path.join(self.bin, name)
            with open(path, "w") as f:
                f.write(PLAYER_SCRIPT % name)
            os.chmod(path, 0o755)
        self.settings = b"WinAmpPath=fakeplayer\r\n"
        self.env = dict(os.environ, PATH=self.bin + ":/usr/bin:/bin", TERM="xterm")
        self.scratch = scratch
        self.runs = 0
        self.terminal = None if wine_env else Terminal()
        self.report = os.path.join(scratch, "report")

    def prepare(self):
        for name in os.listdir(self.root):
            if name != "work":
                os.remove(os.path.join(self.root, name))
        for name in os.listdir(self.work):
            os.remove(os.path.join(self.work, name))
        with open(os.path.join(self.work, "match.tmp"), "wb") as f:
            f.write(JOB_TEXT)
        with open(os.path.join(self.root, "zol.cnf"), "wb") as f:
            f.write(self.settings)

    def run(self, kind, n):
        self.prepare()
        # Each run's processes carry a mark of their own: one left by a run is never taken for
        # the next one's.
        self.runs += 1
        marker = "SWEEP_RUN=%s/%d" % (self.scratch, self.runs)
        env = dict(self.env, FAULT_CALL=str(n), FAULT_KIND=kind, FAULT_REPORT=self.report,
                   SWEEP_RUN=marker.split("=", 1)[1])
        media = "song.mp3" if self.player else "intro.wav"
        if self.wine_env:
            # No console: the key wait ends at once.
            env = dict(self.wine_env, FAULT_CALL=str(n), FAULT_KIND=kind,
                       FAULT_REPORT=self.report)
            code, seconds = run_under_wine(self.program, [media], self.work, env,
                                           self.report + ".exit-code")
        else:
            try:
                code, seconds = self.terminal.run([self.program, media], self.work, env)
            except Failure:
                termios.tcsetattr(self.terminal.slave, termios.TCSANOW, self.terminal.mode)
                left_running(marker.encode(), 0, None)
                raise
        outcome = Outcome(code, read_report(self.report), seconds)
        outcome.files = {
            "match.tmp": read(os.path.join(self.work, "match.tmp")),
            "zol.cnf": read(os.path.join(self.root, "zol.cnf")),
            "showstop.log": read(os.path.join(self.root, "showstop.log")),
        }
        if self.wine_env:
            outcome.mode_kept, outcome.sound_left, outcome.player_left = True, False, False
            return outcome
        outcome.mode_kept = self.terminal.mode_now() == self.terminal.mode
        # Where the program's one player may run on, it is not waited for.
        ending = ENDING_THE_PLAYER if self.player else ENDING_THE_SOUND
        role = "fakeplayer" if self.player else "aplay"
        may_run_on = not strict_kind(kind, outcome.failed) and outcome.failed in ending
        left = left_running(marker.encode(), 0 if may_run_on else 3, role)
        outcome.sound_left = "aplay" in left
        outcome.player_left = bool(left - {"aplay"})
        # The next run starts on a terminal in the mode the first one found.
        termios.tcsetattr(self.terminal.slave, termios.TCSANOW, self.terminal.mode)
        return outcome

    def judge(self, clean, outcome, kind):
        strict = strict_kind(kind, outcome.failed)
        require(outcome.mode_kept, "the terminal's mode was not given back")
        if outcome.sound_left:
            require(outcome.failed in ENDING_THE_SOUND and not strict, "the sound player still runs")
        if outcome.player_left:
            require(outcome.failed in ENDING_THE_PLAYER and not strict, "the player still runs")
        require(outcome.files["zol.cnf"] == clean.files["zol.cnf"], "the settings file changed")
        job = outcome.files["match.tmp"]
        if strict:
            require(outcome.files == clean.files, "files differ from a clean run's: %r" %
                    {k: v for k, v in outcome.files.items() if v != clean.files[k]})
            return
        # The row's line, or what of its two writes (the number, the line end) went in.
        require(job in (JOB_TEXT, None) or re.fullmatch(rb"( \d*)? ?(\r\n?)?", job),
                "job file %r" % job)


def run_bounded(command, cwd, env):
    """The exit code and time of a run with nothing on its standard input and output."""
    started = time.monotonic()
    child = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
    try:
        child.wait(timeout=BOUND)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        child.wait()
        raise Failure("still running after %d s" % BOUND)
    return child.returncode, time.monotonic() - started


def run_under_wine(program, arguments, cwd, env, code_file):
    """The exit code that Windows gives a program run under Wine, and the run's time. The Unix
    status of `wine` is not always that code: the wineserver sends SIGKILL to a process that is
    still there a second after its last thread ended, which a loaded machine can pass. So cmd
    runs the program and writes its code to a file before it ends itself."""
    def windows_name(path):
        return "Z:" + path.replace("/", "\\")

    if os.path.exists(code_file):
        os.remove(code_file)
    line = " ".join([windows_name(program)] + arguments)
    line += " & echo !errorlevel!>" + windows_name(code_file)
    status, seconds = run_bounded(["wine", "cmd", "/v:on", "/c", line], cwd, env)
    written = read(code_file)
    if written is None or not re.fullmatch(rb"-?[0-9]+\r?\n?", written):
        return status, seconds
    return int(written.strip()), seconds


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


# ---------------------------------------------------------------- webfetch and a server


class Server(LoopbackServer):
    """Answers every request with the body; a request cut short (a failed send) is waited for
    half a second only."""

    request_seconds = 0.5

    def __init__(self):
        self.requests = []
        super().__init__(64)

    def serve(self, connection, request):
        self.requests.append(request)
        connection.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + BODY)
        connection.close()


class WebfetchJob:
    def __init__(self, program, scratch, wine_env):
        self.program = program
        self.wine_env = wine_env
        self.work = os.path.join(scratch, "work")
        os.makedirs(self.work)
        self.report = os.path.join(scratch, "report")
        self.server = Server()
        self.job = b"http://localhost/page" + CRLF + b"page.html" + CRLF

    def run(self, kind, n):
        for name in os.listdir(self.work):
            os.remove(os.path.join(self.work, name))
        with open(os.path.join(self.work, "webfetch.dat"), "wb") as f:
            f.write(self.job)
        with open(os.path.join(self.work, "page.html"), "wb") as f:
            f.write(b"old")
        del self.server.requests[:]
        env = dict(self.wine_env or os.environ, FAULT_CALL=str(n), FAULT_KIND=kind,
                   FAULT_REPORT=self.report)
        if self.wine_env:
            code, seconds = run_under_wine(self.program, [], self.work, env,
                                           self.report + ".exit-code")
        else:
            code, seconds = run_bounded([self.program], self.work, env)
        outcome = Outcome(code, read_report(self.report), seconds)
        outcome.files = {"webfetch.dat": read(os.path.join(self.work, "webfetch.dat")),
                         "page.html": read(os.path.join(self.work, "page.html"))}
        outcome.requests = list(self.server.requests)
        return outcome

    def judge(self, clean, outcome, kind):
        interruptible = INTERRUPTIBLE | {"ReadFile", "WriteFile"}
        strict = kind == "short" or (kind == "EINTR" and outcome.failed in interruptible)
        if strict:
            require(outcome.files == clean.files, "files differ from a clean run's: %r" %
                    {k: v for k, v in outcome.files.items() if v != clean.files[k]})
            require(outcome.requests == clean.requests, "request %r" % outcome.requests)
            return
        # The address line, or what of its two writes (the address, the line end) went in.
        job = outcome.files["webfetch.dat"]
        require(job in (self.job, None) or re.fullmatch(rb"[0-9.]*(\r\n?)?", job),
                "job file %r" % job)
        page = outcome.files["page.html"]
        require(page in (None, b"old") or BODY.startswith(page), "output file %s" %
                (page[:60] if page else page))


# ---------------------------------------------------------------- the sweep


def failed_call(job):
    return Outcome(None, read_report(job.report), 0).failed


def sweep(job, kinds, every):
    clean = job.run("none", 0)
    require(clean.code == 0 and clean.total, "the clean run: exit %s, %s calls" %
            (clean.code, clean.total))
    runs = 0
    found = []
    slow = []
    started = time.monotonic()
    for kind in kinds:
        # The calls counted to the end of the run, and those the exit still makes after it.
        calls = max(clean.total, len(clean.calls))
        if kind == "short":
            calls = len(job.run("short", 0).calls)
        numbers = sorted(set(list(range(1, calls + 1, every)) + [calls])) if calls else []
        for n in numbers:
            runs += 1
            try:
                outcome = job.run(kind, n)
            except Failure as failure:
                found.append("%s on call %d (%s): %s" % (kind, n, failed_call(job), failure))
                print("FAIL  " + found[-1])
                continue
            if outcome.seconds > 0.25:
                slow.append("%s %d %s %.2f" % (kind, n, outcome.failed, outcome.seconds))
            what = "%s on call %d (%s)" % (kind, n, outcome.failed)
            try:
                require(outcome.code in (0, 3), "exit code %s" % outcome.code)
                job.judge(clean, outcome, kind)
            except Failure as failure:
                found.append("%s: %s" % (what, failure))
                print("FAIL  " + found[-1])
        print("ok    %s: %d calls, every %s" % (kind, calls, "one" if every == 1 else
                                                  "%dth" % every))
    print("      %d calls in a clean run, %d runs in %.1f s" %
          (clean.total, runs, time.monotonic() - started))
    if os.environ.get("FAULT_SWEEP_SLOW"):
        print("\n".join(slow))
    require(not found, "%d run(s) ended wrong" % len(found))


def inside(args):
    scratch = tempfile.mkdtemp(prefix="fault-sweep-")
    kinds = (WINDOWS_KINDS if args.wine else LINUX_KINDS)[:]
    if args.scenario == "webfetch":
        kinds += WINDOWS_SOCKET_KINDS if args.wine else LINUX_SOCKET_KINDS
    if args.kinds:
        kinds = args.kinds.split(",")
    wine_env = None

    def scenario():
        nonlocal wine_env
        job = None
        try:
            if args.wine:
                wine_env = dict(os.environ, WINEPREFIX=overlay_wine_prefix(scratch),
                                WINEDEBUG="-all")
                subprocess.run(["wineserver", "-p"], env=wine_env)
                subprocess.run(["wine", "cmd", "/c", "exit"], env=wine_env, timeout=120,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if args.scenario == "webfetch":
                run("ip", "link", "set", "lo", "up")
                run("hostname", "localhost")
                job = WebfetchJob(args.program, scratch, wine_env)
            else:
                job = ShowstopJob(args.program, scratch, args.scenario == "showstop_player",
                                  wine_env)
            sweep(job, kinds, args.every)
        finally:
            if job is not None and isinstance(job, WebfetchJob):
                job.server.stop()
            if job is not None and isinstance(job, ShowstopJob) and job.terminal:
                job.terminal.close()
            if wine_env:
                subprocess.run(["wineserver", "-k"], env=wine_env, stderr=subprocess.DEVNULL)
                subprocess.run(["wineserver", "-w"], env=wine_env, stderr=subprocess.DEVNULL)
            remove_scratch(scratch)

    return run_scenario("fault sweep, %s" % args.scenario, scenario)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("--kinds", default="")
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("scenario", choices=["showstop_wave", "showstop_player", "webfetch"])
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    if args.scenario != "webfetch" and not args.wine:
        return inside(args)
    # Port 80 of a network of the run's own; under Wine a view of the prefix, mounted.
    flags = ["-n", "-u", "-m"] if args.wine else ["-n", "-u"]
    return in_own_namespaces(flags, ["ip"], lambda: inside(args),
                             why=" for a network namespace")


if __name__ == "__main__":
    sys.exit(main())
