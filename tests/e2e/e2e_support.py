# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Pieces shared by the end-to-end test scripts: the exit code of a skipped test, the re-run of a
script in namespaces of its own, the one way a test reports (a line per check, a count, an exit
code), requirements that stop a scenario with a readable message, commands that must succeed, a
loopback peer (its reading of an HTTP request, and a server that hands each connection on), a
scratch folder that the user nobody can reach and its removal with its mounts, webfetch run on a
job file, and a Wine prefix of a test's own."""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import traceback

SKIP = 77                   # the exit code the test runner counts as a skipped test
CRLF = b"\r\n"
BOUND = 501 * 4096          # the most answer bytes one fetch receives
# Set in the environment of a script re-run in its own namespaces, to the script's own path.
INSIDE = "E2E_INSIDE_NAMESPACES"


# ---------------------------------------------------------------- reporting

failures = []


def check(condition, what):
    """One check: an ok or FAIL line, and a failure counted for the exit code."""
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def exit_code():
    """The test's exit code once every check has run: 1 if any failed."""
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


class Failure(Exception):
    pass


def require(condition, message):
    """A step a scenario cannot go on without: stops the scenario with the message."""
    if not condition:
        raise Failure(message)


def show(value):
    if isinstance(value, bytes) and len(value) > 120:
        return "%d bytes %r...%r" % (len(value), value[:50], value[-30:])
    return repr(value)


def require_equal(actual, expected, what):
    if actual != expected:
        raise Failure("%s: got %s, expected %s" % (what, show(actual), show(expected)))


def run_scenario(name, scenario):
    """Runs a scenario made of requirements and reports it as one check, named after it, that
    fails at its first unmet requirement or unexpected error. Gives the test's exit code."""
    try:
        scenario()
    except Failure as failure:
        check(False, "%s: %s" % (name, failure))
    except Exception:
        traceback.print_exc()
        check(False, "%s: unexpected error" % name)
    else:
        check(True, name)
    return exit_code()


def in_own_namespaces(unshare_flags, tools, inside, why=""):
    """Runs inside() in namespaces of the script's own: the script starts itself again under
    `unshare UNSHARE_FLAGS`, and the second run calls inside(). Needs root, unshare and the tools
    named; without them prints why the test is skipped and gives SKIP. Gives the exit code."""
    script = os.path.abspath(sys.argv[0])
    if os.environ.get(INSIDE) == script:
        return inside()
    needed = ["unshare"] + list(tools)
    if os.geteuid() != 0 or any(shutil.which(tool) is None for tool in needed):
        names = ["root"] + needed
        print("skipped: needs %s and %s%s" % (", ".join(names[:-1]), names[-1], why))
        return SKIP
    env = dict(os.environ, **{INSIDE: script})
    return subprocess.run(["unshare"] + list(unshare_flags) + [sys.executable] + sys.argv,
                          env=env).returncode


def run(*command, **options):
    return subprocess.run(list(command), check=True, **options)


def read_request(connection, seconds=10):
    """The request bytes up to the end of the header (or what came before the peer closed or
    went quiet for `seconds`); the connection is blocking again afterwards."""
    request = b""
    connection.settimeout(seconds)
    try:
        while b"\r\n\r\n" not in request:
            data = connection.recv(4096)
            if not data:
                break
            request += data
    except OSError:
        pass
    connection.settimeout(None)
    return request


class LoopbackServer:
    """A server on port 80 of 127.0.0.1 or of the address given (in the test's own network
    namespace) that reads each connection's request and hands the connection to
    `serve(connection, request)`, one connection after the other, in a thread of its own. `serve` may keep the connection open;
    every connection still open is closed at `stop`."""

    def __init__(self, backlog, address="127.0.0.1"):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind((address, 80))
        self.listener.listen(backlog)
        self.open_connections = []
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    # How long a request that stops coming is waited for.
    request_seconds = 10

    def serve(self, connection, request):
        raise NotImplementedError

    def _accept(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.open_connections.append(connection)
            try:
                self.serve(connection, read_request(connection, self.request_seconds))
            except OSError:
                pass  # the fetcher stopped reading (at its bound) and went away

    def stop(self):
        # A shutdown wakes the accept that waits in the thread; a close alone would leave the
        # socket listening until then.
        try:
            self.listener.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.listener.close()
        for connection in self.open_connections:
            try:
                connection.close()
            except OSError:
                pass


UNPRIVILEGED = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"]


def nobody_reaches(folder):
    """Whether the user nobody may enter the folder (every folder above it included), asked of
    the system itself, as nobody."""
    return subprocess.run(UNPRIVILEGED + ["test", "-x", folder],
                          stderr=subprocess.DEVNULL).returncode == 0


def scratch_nobody_reaches(prefix):
    """A new scratch folder (mode 755) in a folder that the user nobody may enter: the temporary
    folder when nobody reaches it (TMPDIR may lie under a private folder, as one made by
    `mktemp -d` is), else the first of /tmp, /var/tmp and /dev/shm that nobody reaches; None
    when nobody reaches none of them."""
    for place in (tempfile.gettempdir(), "/tmp", "/var/tmp", "/dev/shm"):
        if os.path.isdir(place) and nobody_reaches(place):
            scratch = tempfile.mkdtemp(prefix=prefix, dir=place)
            os.chmod(scratch, 0o755)
            return scratch
    return None


def remove_scratch(scratch):
    """Removes a scratch folder with everything in it: the mounts below it first (deepest first,
    lazily, so that a process still inside cannot hold them), then the files, read-only
    folders included."""
    with open("/proc/self/mounts") as f:
        points = [line.split()[1].encode().decode("unicode_escape") for line in f]
    for point in sorted((p for p in points if p == scratch or p.startswith(scratch + "/")),
                        reverse=True):
        subprocess.run(["umount", "-l", point], stderr=subprocess.DEVNULL)
    subprocess.run(["chmod", "-R", "u+w", scratch], stderr=subprocess.DEVNULL)
    shutil.rmtree(scratch, ignore_errors=True)


def windows_path(path):
    # Drive Z: of a Wine prefix is the root folder. (winepath would start Wine's services, which
    # keep its output pipe open after it ends.)
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Fetcher:
    """webfetch, natively or under Wine, run on the job file of a scratch folder of its own (made
    here) with the environment given (the Wine prefix with it)."""

    def __init__(self, program, wine, folder, env=None):
        self.program = os.path.abspath(program)
        self.wine = wine
        self.folder = folder
        self.env = env
        os.makedirs(folder)

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, data, mode=None):
        with open(self.path(name), "wb") as f:
            f.write(data)
        if mode is not None:
            os.chmod(self.path(name), mode)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def exists(self, name):
        return os.path.exists(self.path(name))

    def job(self, url, output_name, mode=None):
        """The job file: the URL line and the output file's name line."""
        def line(text):
            return (text.encode() if isinstance(text, str) else text) + CRLF
        self.write("webfetch.dat", line(url) + line(output_name), mode)

    def job_file(self):
        return self.read("webfetch.dat")

    def command(self, before=()):
        """The command line of one run, after the words `before` (for instance a change of user)."""
        return list(before) + (["wine"] if self.wine else []) + [self.program]

    def fetch(self, timeout=120):
        """One run that must end with exit code 0 and, natively, write nothing to its standard
        output; its time is kept in last_seconds."""
        started = time.monotonic()
        result = subprocess.run(self.command(), cwd=self.folder, env=self.env, timeout=timeout,
                                stdin=subprocess.DEVNULL, capture_output=True)
        self.last_seconds = time.monotonic() - started
        require_equal(result.returncode, 0, "exit code")
        if not self.wine:
            require_equal(result.stdout, b"", "standard output")
        return result

    def fetch_into(self, url, output_name, old=b"old content that must go away\r\n"):
        """One run with a job file; the output file holds `old` before it."""
        self.job(url, output_name)
        self.write(output_name, old)
        self.fetch()
        return self.read(output_name)


def wine_prefix_base():
    """The suite's prefix, as scripts/lib/wine-env.sh exports it (from scripts/lib/wine-prefix.sh)."""
    return os.environ.get("WINEPREFIX", "")


def complete_wine_prefix():
    """The shared Wine prefix, checked to be complete: its registry is on disk (a prefix still
    being made has none yet, and a view of it would be half a prefix)."""
    base = wine_prefix_base()
    require(base != "" and os.path.isfile(os.path.join(base, "system.reg")),
          "no complete Wine prefix at %s (source scripts/lib/wine-env.sh)" % base)
    return base


def overlay_wine_prefix(scratch):
    """A copy-on-write view of the shared Wine prefix in scratch/prefix, so that a wineserver
    started in a test's own namespaces serves it without touching the shared one. Gives the
    view's path."""
    base = complete_wine_prefix()
    prefix = os.path.join(scratch, "prefix")
    upper = os.path.join(scratch, "prefix-upper")
    work = os.path.join(scratch, "prefix-work")
    for folder in (prefix, upper, work):
        os.makedirs(folder)
    run("mount", "-t", "overlay", "overlay", "-o",
        "lowerdir=%s,upperdir=%s,workdir=%s" % (base, upper, work), prefix)
    return prefix
