#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""End-to-end runs of the real jobcheck program, natively or under Wine.

    jobcheck_e2e.py --jobcheck JOBCHECK [--wine] [--webfetch W] [--showstop S] SCENARIO

- folders: job folders for both commands, the usage text (narrower than 80 columns), the
  version lines (the project's version, this build, the commit of the sources), the exit
  codes; after every run
  the scratch folder (the job folder and the folder above it) is byte for byte what it was,
  a missing settings file and a missing job file included.
- no_connection (root, own namespaces): a server listens on 127.0.0.1:80; jobcheck webfetch
  says the fetch would run, and the server sees no connection; webfetch itself then connects,
  which shows that the server could be reached.
- no_program (Linux build): stand-in players and aplay on the PATH leave a mark when started;
  jobcheck showstop starts none of them, showstop itself starts them.
- terminal (Linux build): jobcheck in a terminal of 100 columns counts rows at that width,
  leaves the terminal's mode as it was, asks it nothing (no cursor question) and leaves input
  typed ahead of it to the next program.
- console (Windows build under Wine): in a console of 100 columns (tmux), the rows are counted
  at that width.
"""

import argparse
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import (CRLF, LoopbackServer, check, exit_code, in_own_namespaces,  # noqa: E402
                         remove_scratch)


def snapshot(root):
    """Every file and folder below root, with the files' bytes."""
    found = {}
    for folder, folders, files in os.walk(root):
        for name in folders:
            found[os.path.relpath(os.path.join(folder, name), root)] = None
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, root)] = f.read()
    return found


class JobFolder:
    """A scratch folder whose subfolder work is the job folder, so that ..\\zol.cnf lies in
    the scratch folder itself."""

    def __init__(self, args, env=None):
        self.args = args
        self.env = env
        self.root = tempfile.mkdtemp(prefix="jobcheck-e2e-")
        self.work = os.path.join(self.root, "work")
        os.makedirs(self.work)

    def write(self, name, data):
        path = os.path.normpath(os.path.join(self.work, name))
        with open(path, "wb") as f:
            f.write(data)

    def command(self, program, words):
        return (["wine"] if self.args.wine else []) + [os.path.abspath(program)] + list(words)

    def jobcheck(self, *words):
        """One run: (exit code, standard output lines, standard error lines), the folder checked
        to be unchanged by it."""
        before = snapshot(self.root)
        result = subprocess.run(self.command(self.args.jobcheck, words), cwd=self.work,
                                env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=120)
        check(snapshot(self.root) == before,
              "jobcheck %s leaves the folder as it was" % " ".join(words))

        def lines(data):
            return data.decode("latin-1").replace("\r\n", "\n").split("\n")[:-1]
        return result.returncode, lines(result.stdout), lines(result.stderr)

    def close(self):
        remove_scratch(self.root)


USAGE_FIRST = "usage: jobcheck showstop MEDIA-NAME"


def scenario_folders(args):
    folder = JobFolder(args)
    try:
        code, out, err = folder.jobcheck("--help")
        check(code == 0 and out[:1] == [USAGE_FIRST] and not err, "--help: the usage, exit code 0")
        check(out and all(len(line) < 80 for line in out) and
              any("jobcheck --version | -V" in line for line in out),
              "--help: every line narrower than 80 columns, --version listed")
        head = subprocess.run(["git", "-C", args.source, "rev-parse", "HEAD"],
                              capture_output=True, text=True).stdout.strip()
        system = "Windows" if args.wine else "Linux"
        for word in ("--version", "-V"):
            code, out, err = folder.jobcheck(word)
            check(code == 0 and not err and len(out) == 3 and
                  out[0] == "jobcheck, of showstop and webfetch " + args.programs_version and
                  out[1].startswith("build: %s (" % system) and
                  out[2].startswith("commit: " + head) and len(head) == 40,
                  "%s: the version, the %s build, commit %s, exit code 0 (%s)"
                  % (word, system, head, out))
        code, out, err = folder.jobcheck()
        check(code == 2 and not out and err[:2] == ["jobcheck: no program named: showstop or webfetch",
                                                    USAGE_FIRST],
              "no command: the usage on standard error, exit code 2")
        code, out, err = folder.jobcheck("webfetch", "extra")
        check(code == 2 and not out and len(err) > 2, "webfetch with words after it: exit code 2")

        # No job file, no settings file: both stay missing.
        code, out, err = folder.jobcheck("showstop", "song.mp3")
        check(code == 1, "showstop without a job file: exit code 1")
        check("settings file: ..\\zol.cnf does not exist" in out and
              "afterwards: ..\\zol.cnf is made, holding: \"\"" in out,
              "the missing settings file is told as made, and not made")
        check("job file: match.tmp does not exist: showstop would type nothing" in out and
              'afterwards: match.tmp is made, holding: " 1 ^M^J"' in out,
              "the missing job file is told as made with the row, and not made")
        check("why: there is no job file match.tmp" in out and
              "result: the run would miss part of its job (exit code 1):" in out,
              "the reasons of exit code 1")

        # A planned run: a player from the settings file that the system's search finds, a job
        # file with pauses.
        player = b"C:\\windows\\system32\\cmd.exe" if args.wine else b"/bin/true"
        folder.write("../zol.cnf", b"WinAmpPath=" + player + CRLF)
        folder.write("match.tmp", b"3" + CRLF + b"1" + CRLF + b"Hello world-wide web" + CRLF)
        code, out, err = folder.jobcheck("showstop", "song.mp3")
        check(code == 0, "a planned showstop run: exit code 0 (%s)" % out[-3:])
        check('player command line: "%s "song.mp3""' % player.decode() in out, "the command line")
        check(any(line.startswith("program file: ") and "none" not in line for line in out),
              "the program file found")
        check("rows the text takes: 1 from the top left of a console of 80 columns and 25 rows "
              "(80 by 25 assumed, as standard output is no console)" in out,
              "80 by 25 when standard output is a pipe")
        check('afterwards: match.tmp is replaced, holding: " 2 ^M^J"' in out, "the row handed back")
        measured = [line for line in out if line.startswith("delay loop: ")]
        check(len(measured) == 1 and "passes per ms, measured on this machine just now" in measured[0],
              "the delay loop measured: %s" % measured)
        window = "window wait: until a top-level window's title holds \"Winamp\" (letter case not counting), at most 20 s; "
        no_window = "window wait: none: this system has no windows"
        check(any(line.startswith(window if args.wine else no_window) for line in out),
              "the window wait of this build")

        # webfetch: no job file, then a job file; it is never rewritten.
        code, out, err = folder.jobcheck("webfetch")
        check(code == 1 and "job file: webfetch.dat does not exist: the URL and the output file "
              "name are empty" in out, "webfetch without a job file: exit code 1")
        folder.write("webfetch.dat", b"http://no-such-host.invalid/x" + CRLF + b"out.html" + CRLF)
        code, out, err = folder.jobcheck("webfetch")
        check('host: "no-such-host.invalid"' in out and 'path: "/x"' in out, "the URL's split")
        check('why: the host "no-such-host.invalid" is not found: all of it, as cut from the URL, '
              'is the name looked up' in out, "the host's look-up")
        check(any(line.startswith("machine address: ") for line in out), "the machine's address")
    finally:
        folder.close()


class CountingServer(LoopbackServer):
    def __init__(self):
        self.connections = 0
        super().__init__(backlog=8)

    def serve(self, connection, request):
        self.connections += 1
        connection.sendall(b"HTTP/1.0 200 OK\r\n\r\nbody")
        connection.close()


def scenario_no_connection(args):
    from fetcher_e2e import set_up_namespace, stop_wine, wine_environment
    set_up_namespace("localhost")
    scratch = tempfile.mkdtemp(prefix="jobcheck-e2e-wine-")
    env = wine_environment(scratch) if args.wine else dict(os.environ)
    folder = JobFolder(args, env)
    server = CountingServer()
    try:
        folder.write("webfetch.dat", b"http://localhost/x" + CRLF + b"out.html" + CRLF)
        code, out, err = folder.jobcheck("webfetch")
        check(code == 0, "jobcheck webfetch: exit code 0 (%s)" % out[-3:])
        check('fetch: yes: the machine\'s address is 127.0.0.1 and the URL holds "localhost"' in out,
              "the loopback rule lets the fetch run")
        check("host address: 127.0.0.1, the first address of \"localhost\"" in out,
              "the host's address from the lookup")
        time.sleep(0.5)
        check(server.connections == 0, "jobcheck made no connection")
        result = subprocess.run(folder.command(args.webfetch, []), cwd=folder.work, env=env,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        check(result.returncode == 0 and server.connections == 1,
              "webfetch itself connects to the same server")
        # No route to the host: jobcheck finds it without sending anything, and tells the real
        # run's outcome; the real run makes no output file.
        folder.write("webfetch.dat", b"http://10.9.9.9/localhost" + CRLF + b"page.html" + CRLF)
        code, out, err = folder.jobcheck("webfetch")
        check(code == 1 and "why: this machine has no route to 10.9.9.9" in out,
              "no route to the host: told, exit code 1 (%s)" % out[-3:])
        result = subprocess.run(folder.command(args.webfetch, []), cwd=folder.work, env=env,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        check(not os.path.exists(os.path.join(folder.work, "page.html")),
              "webfetch itself makes no page.html without a route")
    finally:
        server.stop()
        if args.wine:
            stop_wine(env)
        folder.close()
        remove_scratch(scratch)


def stand_in(path, mark):
    with open(path, "w") as f:
        f.write("#!/bin/sh\necho \"$0 $*\" >> '%s'\n" % mark)
    os.chmod(path, 0o755)


def scenario_no_program(args):
    tools = tempfile.mkdtemp(prefix="jobcheck-e2e-tools-")
    mark = os.path.join(tools, "started")
    for name in ("mplayer", "aplay", "winamp"):
        stand_in(os.path.join(tools, name), mark)
    env = dict(os.environ, PATH=tools + os.pathsep + os.environ.get("PATH", ""))
    folder = JobFolder(args, env)
    try:
        folder.write("../zol.cnf", b"WinAmpPath=" + os.path.join(tools, "winamp").encode() + CRLF)
        folder.write("match.tmp", b"0" + CRLF + b"0" + CRLF + b"line" + CRLF)
        folder.write("intro.wav", b"RIFF")
        for media in ("song.mp3", "movie.avi", "intro.wav"):
            code, out, err = folder.jobcheck("showstop", media)
            check(code == 0, "jobcheck showstop %s: exit code 0" % media)
        time.sleep(0.5)
        check(not os.path.exists(mark), "jobcheck started no program")
        # The presenter itself, without a console, starts the system media player's stand-in
        # in the same folder. (The Winamp stand-in would be sent SIGTERM at once, as no key
        # wait comes first without a console, perhaps before it leaves its mark.)
        subprocess.run([os.path.abspath(args.showstop), "movie.avi"], cwd=folder.work, env=env,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not os.path.exists(mark):
            time.sleep(0.05)
        time.sleep(0.2)
        started = open(mark).read() if os.path.exists(mark) else ""
        # Its mark is the only one: none came from the jobcheck runs before it.
        check(started == os.path.join(tools, "mplayer") + " /play /close movie.avi\n",
              "showstop itself starts the stand-in, and only it left a mark: %r" % started)
    finally:
        folder.close()
        shutil.rmtree(tools, ignore_errors=True)


def scenario_terminal(args):
    # aplay on the PATH, and the wave file in the folder: a run that would play the sound.
    tools = tempfile.mkdtemp(prefix="jobcheck-e2e-tools-")
    stand_in(os.path.join(tools, "aplay"), os.path.join(tools, "started"))
    env = dict(os.environ, PATH=tools + os.pathsep + os.environ.get("PATH", ""))
    folder = JobFolder(args, env)
    folder.write("intro.wav", b"RIFF")
    master, slave = pty.openpty()
    try:
        import fcntl
        import struct
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
        folder.write("match.tmp", b"0" + CRLF + b"0" + CRLF + b"x" * 150 + CRLF)
        mode_before = termios.tcgetattr(slave)
        os.write(master, b"typed ahead\n")
        time.sleep(0.1)
        process = subprocess.Popen([os.path.abspath(args.jobcheck), "showstop", "intro.wav"],
                                   cwd=folder.work, stdin=slave, stdout=slave, stderr=slave,
                                   start_new_session=True, env=env)
        output = b""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            ready, _, _ = select.select([master], [], [], 0.1)
            if ready:
                try:
                    output += os.read(master, 65536)
                except OSError:
                    break
            elif process.poll() is not None:
                break
        process.wait(10)
        check(process.returncode == 0, "jobcheck in a terminal: exit code 0")
        text = output.decode("latin-1")
        # Lines are kept within the width: cut before spaces, the rest indented after a mark.
        joined = text.replace("\r\n  +", "")
        check("rows the text takes: 2 from the top left of a console of 100 columns and 30 rows "
              "(the size of the console in use)" in joined,
              "the rows at the terminal's size")
        check(all(len(line) < 100 for line in text.split("\r\n")),
              "every line narrower than the terminal")
        # Cut at the width, not at the row count (30): a long line's first piece fills the row.
        check(max(len(line) for line in text.split("\r\n")) >= 90,
              "long lines cut near the terminal's width")
        check("\x1b" not in text, "no escape sequence written (no cursor question, no colours)")
        check(termios.tcgetattr(slave) == mode_before, "the terminal's mode is as it was")
        termios.tcsetattr(slave, termios.TCSANOW, mode_before)
        os.set_blocking(slave, False)
        try:
            left = os.read(slave, 1024)
        except BlockingIOError:
            left = b""
        check(left == b"typed ahead\n", "the line typed ahead is left to the next program: %r" % left)
    finally:
        os.close(master)
        os.close(slave)
        folder.close()
        shutil.rmtree(tools, ignore_errors=True)


def scenario_console(args):
    if shutil.which("tmux") is None:
        print("skipped: needs tmux")
        return 77
    folder = JobFolder(args)
    socket = "jobcheck-e2e-%d" % os.getpid()
    config = os.path.join(folder.root, "tmux.conf")
    with open(config, "w") as f:
        f.write("set -g status off\nset -g remain-on-exit on\n")
    try:
        folder.write("match.tmp", b"0" + CRLF + b"0" + CRLF + b"x" * 150 + CRLF)
        folder.write("intro.wav", b"RIFF")
        rc = os.path.join(folder.root, "rc")
        command = "wine %s showstop intro.wav; echo $? > %s" % (os.path.abspath(args.jobcheck), rc)
        subprocess.run(["tmux", "-L", socket, "-f", config, "new-session", "-d", "-x", "100",
                        "-y", "50", "-c", folder.work, command], check=True)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and not (os.path.exists(rc) and os.path.getsize(rc)):
            time.sleep(0.1)
        screen = subprocess.run(["tmux", "-L", socket, "capture-pane", "-p"],
                                capture_output=True, text=True).stdout
        # jobcheck keeps every line narrower than the console: cut before spaces, the rest
        # indented after a mark, and no line as wide as the console (which would be followed by
        # a blank row).
        rows = screen.rstrip("\n").split("\n")
        joined = "\n".join(rows).replace("\n  +", "")
        check(all(len(row) < 100 for row in rows), "every row narrower than the console")
        # Cut at the width, not at the row count (50): a long line's first piece fills the row.
        check(max(len(row) for row in rows) >= 90, "long lines cut near the console's width")
        check("" not in rows[:rows.index(next(r for r in rows if r.startswith("result:")))]
              if any(r.startswith("result:") for r in rows) else False,
              "no blank row between the lines:\n" + screen)
        check(os.path.exists(rc) and open(rc).read().strip() == "0",
              "jobcheck in a console: exit code 0")
        check("rows the text takes: 2 from the top left of a console of 100 columns and 50 rows "
              "(the size of the console in use)" in joined,
              "the rows at the console's size:\n" + screen)
    finally:
        subprocess.run(["tmux", "-L", socket, "kill-server"], capture_output=True)
        folder.close()


SCENARIOS = {name[len("scenario_"):]: function
             for name, function in globals().items() if name.startswith("scenario_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobcheck", required=True)
    parser.add_argument("--webfetch")
    parser.add_argument("--showstop")
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("--programs-version", help="the project's version")
    parser.add_argument("--source", help="the source folder, a git checkout")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    if args.scenario == "no_connection":
        def inside():
            scenario_no_connection(args)
            return exit_code()
        return in_own_namespaces(["-n", "-u", "-m"], [], inside, why=" for a network namespace")
    result = SCENARIOS[args.scenario](args)
    return result if result else exit_code()


if __name__ == "__main__":
    sys.exit(main())
