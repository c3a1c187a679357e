#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""jobcheck against the real programs: for each job folder of a table, two copies; jobcheck runs
in one, the real program in the other, and what jobcheck says the run would do must be what the
program did: every file byte for byte, the player's command line, the request bytes a local
server saw.

    jobcheck_differential.py --jobcheck J --showstop S --webfetch W [--wine]
                             [--count N [--seed S]] showstop|webfetch

Without --count: the folders of the table below. With --count: N folders drawn from the seed S
(jobcheck_draw.py; a seed of its own, printed, without --seed); each folder that disagrees is
printed as a row for the table.

- showstop: the Linux build in a terminal of 80 by 25 (a pty, keys sent until it ends), with
  stand-in players on the PATH that note their arguments; the Windows build under Wine in a
  tmux pane of 80 by 25, without a display (so without windows). jobcheck's standard output is a pipe, so it models a console of 80 by
  25 from its top left, where the program starts too.
- webfetch (root, own namespaces): a server on port 80 of every address (each address routed
  to the machine itself) answers with a header and no body; a machine named diffvm (the Windows build: localhost) whose address is
  192.0.2.77 (a documentation address on a veth pair), or 127.0.0.1 alone when the row says
  `loopback` (the veth pair down; the Windows build's rows are on loopback unless they say).
- Rows marked `unprivileged` run as the user nobody (Linux build only: Wine running as root
  writes read-only files anyway), in a scratch folder that nobody reaches.
"""

import argparse
import random
import shlex
import fcntl
import os
import pty
import select
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import (CRLF, SKIP, UNPRIVILEGED, LoopbackServer, check, failures,  # noqa: E402
                         exit_code, in_own_namespaces, nobody_reaches, remove_scratch,
                         scratch_nobody_reaches)

# What a value line says when there is no value: `program file: none found: ...`.
NONE_FOUND = "none found"


# ---------------------------------------------------------------- the table

def job(*lines):
    return b"".join(line + CRLF for line in lines)


# The tables' rows (the fuzz targets' seed corpus is made from them too): name; for showstop the
# command tail; files, relative to the job folder (None: a folder; "../zol.cnf" beside it; in a
# file's bytes "@winamp" stands for the path of the stand-in player of that name); modes, by
# name ("." the job folder, ".." the folder above it); flags: unprivileged (run as nobody),
# linux_only, locked_root (the folder above the job folder read-only), loopback (webfetch);
# stand_ins, names of stand-in players put in the job folder, and path_empty_entry, a PATH
# with an empty entry (the current folder), for showstop on Linux.
SHOWSTOP_CASES = [
    dict(name="other_file_with_wrapped_text", tail="movie.avi",
         files={"match.tmp": job(b"0", b"0", b"x" * 100, b"a short line", b"y" * 80)}),
    dict(name="job_file_missing", tail="movie.avi", files={}),
    dict(name="job_file_is_a_folder", tail="movie.avi", files={"match.tmp": None}),
    dict(name="job_file_mode_000", tail="movie.avi", unprivileged=True,
         files={"match.tmp": job(b"0", b"0", b"hidden")}, modes={"match.tmp": 0}),
    dict(name="job_file_without_text", tail="movie.avi", files={"match.tmp": job(b"3", b"1")}),
    dict(name="winamp_from_the_settings_file", tail="intro song.mp3", linux_only=True,
         files={"../zol.cnf": b"WinAmpPath=@winamp" + CRLF,
                "match.tmp": job(b"1", b"0.01", b"Hello world-wide web")}),
    dict(name="realplayer_settings_file_made", tail="clip.rm", linux_only=True,
         files={"match.tmp": job(b"0", b"0", b"text")}),
    dict(name="settings_file_cannot_be_made", tail="clip.rm", linux_only=True, unprivileged=True,
         locked_root=True, files={"match.tmp": job(b"0", b"0", b"text")},
         modes={"match.tmp": 0o666}),
    dict(name="wave_file", tail="intro.wav", files={"match.tmp": job(b"0", b"0", b"wave")}),
    dict(name="player_in_the_job_folder_through_an_empty_path_entry", tail="clip.rm",
         linux_only=True, stand_ins=["realplay"], path_empty_entry=True,
         files={"../zol.cnf": b"RealPlayerPath=realplay" + CRLF,
                "match.tmp": job(b"0", b"0", b"text")}),
    dict(name="player_in_the_job_folder_without_an_empty_path_entry", tail="clip.rm",
         linux_only=True, stand_ins=["realplay"],
         files={"../zol.cnf": b"RealPlayerPath=realplay" + CRLF,
                "match.tmp": job(b"0", b"0", b"text")}),
]

WEBFETCH_CASES = [
    dict(name="a_page", files={"webfetch.dat": job(b"http://localhost/index.html", b"page.html")}),
    dict(name="the_output_file_replaced",
         files={"webfetch.dat": job(b"http://localhost/x", b"out.html"), "out.html": b"old"}),
    dict(name="an_output_file_in_a_missing_folder",
         files={"webfetch.dat": job(b"http://localhost/x", b"missing\\out.html")}),
    dict(name="an_output_file_that_is_a_folder",
         files={"webfetch.dat": job(b"http://localhost/x", b"pages"), "pages": None}),
    dict(name="an_output_name_ending_in_a_space",
         files={"webfetch.dat": job(b"http://localhost/x", b"trail.html ")}),
    dict(name="a_host_not_found",
         files={"webfetch.dat": job(b"http://no-such-host.invalid/x", b"out.html")}),
    dict(name="job_file_missing", files={}),
    dict(name="job_file_is_a_folder", files={"webfetch.dat": None}),
    dict(name="job_file_mode_000", unprivileged=True,
         files={"webfetch.dat": job(b"http://localhost/x", b"out.html")},
         modes={"webfetch.dat": 0}),
    # The output file is the job file in another spelling: on Windows (any letter case) one
    # file, deleted and made again in capitals; on Linux another file beside it.
    dict(name="the_job_file_in_capitals_as_the_output_file", loopback=True,
         files={"webfetch.dat": job(b"http://localhost/x", b"WEBFETCH.DAT")}),
    dict(name="the_job_file_from_the_current_folder_as_the_output_file",
         files={"webfetch.dat": job(b"http://localhost/x", b".\\webfetch.dat")}),
]


# ---------------------------------------------------------------- folders

def snapshot(root):
    """Every file and folder below root: a file's bytes (None when it cannot be read), a
    folder's "<folder>"."""
    found = {}
    for folder, folders, files in os.walk(root):
        for name in folders:
            found[os.path.relpath(os.path.join(folder, name), root)] = "<folder>"
        for name in files:
            path = os.path.join(folder, name)
            try:
                with open(path, "rb") as f:
                    found[os.path.relpath(path, root)] = f.read()
            except OSError:
                found[os.path.relpath(path, root)] = None
    return found


def make_copy(base, case, tools):
    """One copy of the case's job folder: base/work is the job folder, so ..\\zol.cnf lies in
    base. Gives the job folder."""
    work = os.path.join(base, "work")
    os.makedirs(work)
    for name, data in case["files"].items():
        path = os.path.normpath(os.path.join(work, name))
        if data is None:
            os.makedirs(path)
            continue
        with open(path, "wb") as f:
            f.write(data.replace(b"@winamp", os.path.join(tools, "winamp").encode()))
    if case.get("unprivileged"):
        os.chmod(base, 0o555 if case.get("locked_root") else 0o777)
        os.chmod(work, 0o777)
    for name, mode in case.get("modes", {}).items():
        os.chmod(os.path.normpath(os.path.join(work, name)), mode)
    return work


# ---------------------------------------------------------------- jobcheck's lines

def unshown(quoted):
    """The bytes of a text as jobcheck shows it in double quotes, caret forms undone."""
    data = quoted.encode("latin-1")
    out = bytearray()
    i = 0
    while i < len(data):
        if data[i:i + 1] == b"^" and i + 1 < len(data):
            following = data[i + 1]
            out.append(0x7F if following == ord("?") else following - 0x40)
            i += 2
        else:
            out.append(data[i])
            i += 1
    return bytes(out)


def value_of(lines, index, label):
    """The text of the line `label: "..."...` at index: from its bytes line when one follows,
    else from the quotes. A line `label: none found...` gives NONE_FOUND; a line with neither,
    its own words (a str, which is equal to no file's bytes)."""
    rest = lines[index][len(label):]
    if rest.startswith(NONE_FOUND):
        return NONE_FOUND
    if index + 1 < len(lines) and lines[index + 1].startswith("  its "):
        return bytes.fromhex(lines[index + 1].split(": ", 1)[1].replace(" ", ""))
    if rest.count('"') < 2:
        return rest
    return unshown(rest[rest.index('"') + 1:rest.rindex('"')])


def path_of(name, wine):
    """The path below the copy of the file a program names. Windows drops the spaces and dots
    at the end of each part of a name: "page.html " is the file page.html; and it ignores
    letter case (folded_paths)."""
    parts = name.replace("\\", "/").split("/")
    if wine:
        parts = [part if part in (".", "..") else part.rstrip(" .") for part in parts]
    path = os.path.normpath(os.path.join("work", *parts))
    return path.lower() if wine else path


def folded_paths(found, wine):
    """A folder's paths as the system tells files apart: under Wine without regard to letter
    case, so that "WEBFETCH.DAT" made in the place of webfetch.dat is that file."""
    return {path.lower(): data for path, data in found.items()} if wine else dict(found)


def predicted(before, lines, wine):
    """The folder as jobcheck's afterwards lines say the run leaves it, and the path of each
    of those lines in order."""
    after = folded_paths(before, wine)
    told = []
    for index, line in enumerate(lines):
        if not line.startswith("afterwards: "):
            continue
        for word in (" is made, holding: ", " is replaced, holding: ", " is deleted",
                     " is left as it was: ", " is not made: "):
            if word in line:
                name = line[len("afterwards: "):line.index(word)]
                break
        else:
            continue
        key = path_of(name, wine)
        told.append(key)
        if "holding: " in line:
            after[key] = value_of(lines, index, line[:line.index("holding: ") + len("holding: ")])
        elif " is deleted" in line:
            after.pop(key, None)
    return after, told


def line_value(lines, label):
    for index, line in enumerate(lines):
        if line.startswith(label + ": "):
            return value_of(lines, index, label + ": ")
    return None


# ---------------------------------------------------------------- runs

def tail_words(tail):
    """The program's arguments for a command tail: its words, none for the empty tail."""
    return tail.split(" ") if tail else []


class Runner:
    def __init__(self, args, env):
        self.args = args
        self.env = env

    def command(self, program, words, case):
        before = UNPRIVILEGED if case.get("unprivileged") else []
        return before + (["wine"] if self.args.wine else []) + [program] + list(words)

    def jobcheck(self, work, words, case):
        result = subprocess.run(self.command(self.args.jobcheck, words, case), cwd=work,
                                env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=120)
        lines = result.stdout.decode("latin-1").replace("\r\n", "\n").split("\n")
        # Every line below is read from the report: without one nothing can be compared.
        check(lines[0].startswith("jobcheck: what "),
              "%s: jobcheck gave its report (standard error: %r)"
              % (case["name"], result.stderr[-300:]))
        return result.returncode, lines

    def showstop_in_terminal(self, work, tail, case, player_mark):
        """The Linux presenter in a pty of 80 by 25 as its controlling terminal; the cursor
        question answered with the top left; a key sent every 0.3 s until it ends, the first
        once the player expected has noted its start (player_mark, a file) and the row is
        handed back (the key wait comes right after it) or 1 s has gone by, or after 3 s."""
        job_file = os.path.join(work, "match.tmp")
        before = snapshot(work).get("match.tmp")
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

        def controlling():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)
        process = subprocess.Popen(self.command(self.args.showstop, tail_words(tail), case),
                                   cwd=work, env=self.env, stdin=slave, stdout=slave,
                                   stderr=slave, preexec_fn=controlling)
        os.close(slave)
        deadline = time.monotonic() + 60
        started = time.monotonic()
        next_key = None
        try:
            while process.poll() is None and time.monotonic() < deadline:
                ready, _, _ = select.select([master], [], [], 0.1)
                if ready:
                    try:
                        data = os.read(master, 65536)
                    except OSError:
                        data = b""
                    if b"\x1b[6n" in data:
                        os.write(master, b"\x1b[1;1R")
                if next_key is None:
                    now = snapshot(work).get("match.tmp") if os.path.exists(job_file) else None
                    noted = player_mark is None or os.path.exists(player_mark)
                    waited = time.monotonic() - started
                    if (noted and (now != before or waited > 1)) or waited > 3:
                        next_key = time.monotonic() + 0.2
                elif time.monotonic() >= next_key:
                    os.write(master, b"x")
                    next_key = time.monotonic() + 0.3
        finally:
            if process.poll() is None:
                process.kill()
            process.wait(10)
            os.close(master)
        return process.returncode

    def showstop_in_wine_console(self, work, tail, scratch):
        """The Windows presenter under Wine in a tmux pane of 80 by 25; a key sent every 0.3 s
        until it ends, the first once the row is handed back, or after 3 s."""
        socket_name = "jobcheck-diff-%d" % os.getpid()
        config = os.path.join(scratch, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g status off\n")
        rc = os.path.join(scratch, "rc")
        if os.path.exists(rc):
            os.remove(rc)
        job_file = os.path.join(work, "match.tmp")
        before = snapshot(work).get("match.tmp")
        command = "wine %s 2>/dev/null; echo $? > %s" % (
            " ".join(shlex.quote(word) for word in [self.args.showstop] + tail_words(tail)),
            shlex.quote(rc))
        tmux = ["tmux", "-L", socket_name, "-f", config]
        subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "25", "-c", work, command],
                       check=True, env=self.env)
        try:
            started = time.monotonic()
            deadline = started + 90
            while time.monotonic() - started < 3:
                now = snapshot(work).get("match.tmp") if os.path.exists(job_file) else None
                if now != before or (os.path.exists(rc) and os.path.getsize(rc)):
                    break
                time.sleep(0.1)
            while time.monotonic() < deadline and not (os.path.exists(rc) and os.path.getsize(rc)):
                subprocess.run(tmux + ["send-keys", "x"], capture_output=True)
                time.sleep(0.3)
            return int(open(rc).read()) if os.path.exists(rc) else None
        finally:
            subprocess.run(tmux + ["kill-server"], capture_output=True)


def compare_files(name, copy_a, copy_b, original, lines, wine):
    check(snapshot(copy_a) == original, "%s: jobcheck left its copy as it was" % name)
    expected, told = predicted(original, lines, wine)
    # Two lines of one file would each tell a fate of their own: one of them is not the run's.
    check(len(told) == len(set(told)), "%s: jobcheck told each file once: %r" % (name, told))
    actual = folded_paths(snapshot(copy_b), wine)
    for key in sorted(set(expected) | set(actual)):
        if key.startswith("work/showstop") or key == "tools":
            continue
        check(expected.get(key) == actual.get(key),
              "%s: %s is what jobcheck said: %r, the program left %r"
              % (name, key, expected.get(key), actual.get(key)))


# ---------------------------------------------------------------- showstop

def stand_in(path, marks):
    """A stand-in program that notes its name and arguments, each ended by a zero byte, in a
    file of its own."""
    with open(path, "w") as f:
        f.write("#!/bin/sh\nprintf '%%s\\0' \"$0\" \"$@\" > '%s/%s'\n"
                % (marks, os.path.basename(path)))
    os.chmod(path, 0o755)


def scratch_for(args):
    """The scratch folder: under Wine anywhere (root runs every case); natively one that the user
    nobody reaches, with the programs in it when nobody cannot reach them where they are.
    None when there is no such folder."""
    if args.wine:
        scratch = tempfile.mkdtemp(prefix="jobcheck-diff-")
        os.chmod(scratch, 0o755)
        return scratch
    scratch = scratch_nobody_reaches("jobcheck-diff-")
    if scratch is None:
        return None
    for name in ("jobcheck", "showstop", "webfetch"):
        program = getattr(args, name)
        if not nobody_reaches(os.path.dirname(program)):
            os.makedirs(os.path.join(scratch, "programs"), exist_ok=True)
            copy = os.path.join(scratch, "programs", os.path.basename(program))
            shutil.copy2(program, copy)
            setattr(args, name, copy)
    return scratch


def run_rows(cases, run_one):
    """run_one(case) for each row; a drawn row that fails a check is printed as a table row."""
    for case in cases:
        failed_before = len(failures)
        run_one(case)
        if case["name"].startswith("drawn_") and len(failures) > failed_before:
            print("the row for the table:\n    dict(%s)," % ", ".join(
                "%s=%r" % (key, value) for key, value in case.items()), flush=True)


def started_players(marks):
    """The stand-ins' notes: each one's name and arguments, by the stand-in's name."""
    started = {}
    for mark in os.listdir(marks):
        with open(os.path.join(marks, mark), "rb") as f:
            started[mark] = f.read()
    return started


def scenario_showstop(args, cases):
    scratch = scratch_for(args)
    if not check(scratch is not None, "a temporary folder that the user nobody may enter"):
        return exit_code()
    tools = os.path.join(scratch, "tools")
    marks = os.path.join(scratch, "marks")
    os.makedirs(tools)
    os.makedirs(marks)
    os.chmod(marks, 0o777)
    env = dict(os.environ)
    # Under Wine without a display there are no windows: a close log would otherwise list the
    # windows of each process, jobcheck's own among them.
    env.pop("DISPLAY", None)
    if not args.wine:
        for program in ("mplayer", "winamp", "aplay"):
            stand_in(os.path.join(tools, program), marks)
        env["PATH"] = tools + os.pathsep + env.get("PATH", "")
    runner = Runner(args, env)

    def run_one(case):
        name = case["name"]
        for mark in os.listdir(marks):
            os.remove(os.path.join(marks, mark))
        base = os.path.join(scratch, name)
        copy_a = os.path.join(base, "a")
        copy_b = os.path.join(base, "b")
        os.makedirs(base)
        os.chmod(base, 0o755)
        work_a = make_copy(copy_a, case, tools)
        work_b = make_copy(copy_b, case, tools)
        for work in (work_a, work_b):
            for program in case.get("stand_ins", ()):
                stand_in(os.path.join(work, program), marks)
        original = snapshot(copy_a)
        runner.env = dict(env, PATH=tools + os.pathsep * 2 + os.environ.get("PATH", "")) \
            if case.get("path_empty_entry") else env
        code, lines = runner.jobcheck(work_a, ["showstop"] + tail_words(case["tail"]), case)
        check(code in (0, 1), "%s: jobcheck ran (exit code %d)" % (name, code))
        time.sleep(0.2)
        check(not os.listdir(marks), "%s: jobcheck started no program" % name)
        command = line_value(lines, "player command line")
        found = line_value(lines, "program file")
        if args.wine:
            rc = runner.showstop_in_wine_console(work_b, case["tail"], base)
        else:
            mark = (os.path.join(marks, os.path.basename(found.decode("latin-1")))
                    if isinstance(command, bytes) and isinstance(found, bytes) else None)
            rc = runner.showstop_in_terminal(work_b, case["tail"], case, mark)
        check(rc == 0, "%s: showstop ran to its end (exit code %s)" % (name, rc))
        compare_files(name, copy_a, copy_b, original, lines, args.wine)
        if args.wine:
            return
        started = started_players(marks)
        deadline = time.monotonic() + 5
        while (isinstance(command, bytes) and isinstance(found, bytes) and not started
               and time.monotonic() < deadline):
            time.sleep(0.05)
            started = started_players(marks)
        if command is not None and not isinstance(command, bytes):
            check(False, "%s: a player command line in quotes: %r" % (name, command))
        elif command is not None and isinstance(found, bytes):
            words = []
            while isinstance(line_value(lines, "player argument %d" % (len(words) + 1)), bytes):
                words.append(line_value(lines, "player argument %d" % (len(words) + 1))
                             .decode("latin-1"))
            program = os.path.basename(found.decode("latin-1"))
            # The program file as a path (one in the job folder relative to it, however spelt),
            # and the arguments as jobcheck told them.
            expected = [os.path.normpath(found.decode("latin-1"))] + words
            noted = started.get(program, b"").decode("latin-1").split("\0")[:-1]
            check(noted[1:] == expected[1:] and noted[:1] and
                  os.path.normpath(noted[0]) == expected[0],
                  "%s: the player started as jobcheck said: %r, it noted %r"
                  % (name, expected, started.get(program)))
        elif command is not None:
            check(found == NONE_FOUND, "%s: a program file or none found: %r" % (name, found))
            check(not any(m != "aplay" for m in started),
                  "%s: no player found, none started: %r" % (name, started))

    try:
        run_rows([case for case in cases if not (args.wine and (
            case.get("linux_only") or case.get("unprivileged")))], run_one)
        return exit_code()
    finally:
        remove_scratch(scratch)


# ---------------------------------------------------------------- webfetch

class HeaderOnlyServer(LoopbackServer):
    """A server on port 80 of every address: notes each request, answers a header and no body."""

    def __init__(self):
        self.requests = []
        super().__init__(8, address="0.0.0.0")

    def serve(self, connection, request):
        self.requests.append(request)
        connection.sendall(b"HTTP/1.0 200 OK\r\n\r\n")
        connection.close()


def on_loopback(case, wine):
    """Whether the row's machine has the loopback address alone."""
    return case.get("loopback", wine)


def scenario_webfetch(args, cases):
    from fetcher_e2e import set_up_namespace, stop_wine, wine_environment
    # With loopback alone the Windows build looks its own name up in the hosts file: localhost.
    set_up_namespace("localhost" if args.wine else "diffvm", documentation_address="192.0.2.77")
    # Every address is this machine's own, so the server is on port 80 of each address a URL can
    # name (jobcheck takes every connection as made: a host such as "7.0.0.1" must take it).
    subprocess.run(["ip", "route", "add", "local", "0.0.0.0/0", "dev", "lo"], check=True)
    scratch = scratch_for(args)
    if not check(scratch is not None, "a temporary folder that the user nobody may enter"):
        return exit_code()
    env = wine_environment(scratch) if args.wine else dict(os.environ)
    runner = Runner(args, env)
    server = HeaderOnlyServer()

    def run_one(case):
        name = case["name"]
        state = "down" if on_loopback(case, args.wine) else "up"
        for link in ("fv0", "fv1"):
            subprocess.run(["ip", "link", "set", link, state], check=True)
        base = os.path.join(scratch, name)
        copy_a = os.path.join(base, "a")
        copy_b = os.path.join(base, "b")
        os.makedirs(base)
        os.chmod(base, 0o755)
        make_copy(copy_a, case, scratch)
        work_b = make_copy(copy_b, case, scratch)
        original = snapshot(copy_a)
        seen = len(server.requests)
        code, lines = runner.jobcheck(os.path.join(copy_a, "work"), ["webfetch"], case)
        check(code in (0, 1), "%s: jobcheck ran (exit code %d)" % (name, code))
        time.sleep(0.1)
        check(len(server.requests) == seen, "%s: jobcheck made no connection" % name)
        result = subprocess.run(runner.command(args.webfetch, [], case), cwd=work_b,
                                env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=120)
        check(result.returncode == 0, "%s: webfetch ran (exit code %d)" % (name, result.returncode))
        compare_files(name, copy_a, copy_b, original, lines, args.wine)
        sent = line_value(lines, "sent")
        got = server.requests[seen:]
        check(got == ([sent] if sent is not None else []),
              "%s: the server saw what jobcheck said would be sent: %r, it saw %r"
              % (name, sent, got))

    try:
        run_rows([case for case in cases if not (args.wine and case.get("unprivileged"))],
                 run_one)
        return exit_code()
    finally:
        server.stop()
        if args.wine:
            stop_wine(env)
        remove_scratch(scratch)


def rows_to_run(args):
    """The table's rows, or the rows drawn from the seed (a new one, printed, without --seed)."""
    if args.count is None:
        return SHOWSTOP_CASES if args.scenario == "showstop" else WEBFETCH_CASES
    from jobcheck_draw import draw
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1, 10 ** 9)
    print("%d %s folders drawn from seed %d%s (again: --count %d --seed %d)"
          % (args.count, args.scenario, args.seed, " for Wine" if args.wine else "",
             args.count, args.seed), flush=True)
    return draw(args.scenario, args.seed, args.count, args.wine)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobcheck", required=True)
    parser.add_argument("--showstop", required=True)
    parser.add_argument("--webfetch", required=True)
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("--count", type=int, help="folders drawn at random instead of the table")
    parser.add_argument("--seed", type=int, help="the seed of the draw")
    parser.add_argument("scenario", choices=["showstop", "webfetch"])
    args = parser.parse_args()
    for name in ("jobcheck", "showstop", "webfetch"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    if args.scenario == "webfetch":
        return in_own_namespaces(["-n", "-u", "-m"], ["ip", "hostname"],
                                 lambda: scenario_webfetch(args, rows_to_run(args)))
    if args.wine and shutil.which("tmux") is None:
        print("skipped: needs tmux")
        return SKIP
    if not args.wine and (os.geteuid() != 0 or shutil.which("setpriv") is None):
        print("skipped: needs root and setpriv (job files run as the user nobody)")
        return SKIP
    return scenario_showstop(args, rows_to_run(args))


if __name__ == "__main__":
    sys.exit(main())
