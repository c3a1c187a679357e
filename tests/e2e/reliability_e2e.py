#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Fault injection on the real programs (the Linux build): full disks, read-only files and
folders, files held by another process, job and settings files of garbage, and HTTP servers
that misbehave. For every fault the program must end with exit code 0 within its time bound,
with a bounded peak memory, and leave every file it was not meant to change as it was.

Each scenario runs in mount, network and UTS namespaces of its own (the script starts itself
again under `unshare -m -n -u`, so it needs root): a tiny tmpfs is the full disk, a read-only
bind mount the read-only folder, loopback the only network. Unprivileged runs use the user
`nobody` (root ignores permission bits).

    reliability_e2e.py --showstop build/host/bin/showstop --webfetch build/host/bin/webfetch \
        [--sanitized] SCENARIO

--sanitized: the programs are a sanitizer build, whose memory bounds are several times larger
and allow for AddressSanitizer's quarantine of freed memory (256 MiB by default).
"""

import argparse
import hashlib
import os
import random
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import (BOUND, CRLF, Failure, Fetcher, LoopbackServer,  # noqa: E402
                         in_own_namespaces, overlay_wine_prefix, remove_scratch, require,
                         require_equal, run, run_scenario, show, windows_path)

MIB = 1024 * 1024
RECEIVE_TIMEOUT = 30        # seconds a receive waits for the peer
UNPRIVILEGED = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"]


# ---------------------------------------------------------------- running a program


class Outcome:
    def __init__(self, code, seconds, peak_kib):
        self.code = code
        self.seconds = seconds
        self.peak_mib = peak_kib / 1024.0


def run_measured(command, cwd, limit_seconds):
    """Runs the command with nothing on its standard input and output; its exit code, wall time
    and peak resident memory. GNU time starts it and reports its getrusage: a child forked from
    this Python process would count Python's own memory as its peak. Standard error goes to a
    file, not a pipe, which a process the program starts could hold open after it has ended. A
    run past the limit is killed with its whole process group."""
    report = tempfile.NamedTemporaryFile(prefix="reliability-rusage-", delete=False)
    report.close()
    errors = tempfile.TemporaryFile()
    started = time.monotonic()
    child = subprocess.Popen(["/usr/bin/time", "-o", report.name, "-f", "%M"] + command,
                             cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=errors, start_new_session=True)
    try:
        child.wait(timeout=limit_seconds)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, 9)
        child.wait()
        raise Failure("still running after %d s: %s" % (limit_seconds, " ".join(command)))
    finally:
        with open(report.name) as f:
            lines = f.read().split()
        os.remove(report.name)
    seconds = time.monotonic() - started
    errors.seek(0)
    sys.stderr.write(errors.read().decode(errors="replace"))
    errors.close()
    # GNU time notes a non-zero exit on a line of its own before the figure.
    return Outcome(child.returncode, seconds, int(lines[-1]) if lines else 0)


class Bounds:
    def __init__(self, seconds, memory_mib):
        self.seconds = seconds
        self.memory_mib = memory_mib


def require_outcome(outcome, bounds, sanitized, what):
    print("  %-44s exit %d, %6.2f s, peak %7.1f MiB" %
          (what, outcome.code, outcome.seconds, outcome.peak_mib))
    require_equal(outcome.code, 0, what + ": exit code")
    require(outcome.seconds <= bounds.seconds,
            "%s: took %.1f s, bound %d s" % (what, outcome.seconds, bounds.seconds))
    limit = bounds.memory_mib * 8 + 320 if sanitized else bounds.memory_mib
    require(outcome.peak_mib <= limit,
            "%s: peak memory %.1f MiB, bound %.0f MiB" % (what, outcome.peak_mib, limit))


# ---------------------------------------------------------------- files


def write(path, data, mode=None):
    with open(path, "wb") as f:
        f.write(data)
    if mode is not None:
        os.chmod(path, mode)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def snapshot(root, meant_to_change=()):
    """Every file and folder under root but those named (and what lies below them): for a file
    its content digest, size, mode and time, for a folder its mode."""
    skip = [os.path.normpath(os.path.join(root, name)) for name in meant_to_change]
    state = {}
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            path = os.path.normpath(os.path.join(folder, name))
            if any(path == s or path.startswith(s + os.sep) for s in skip):
                continue
            info = os.lstat(path)
            if os.path.isdir(path):
                # A folder's own time and size change with the files made in it.
                state[os.path.relpath(path, root)] = ("folder", info.st_mode)
                continue
            digest = hashlib.sha256(read(path)).hexdigest() if os.path.isfile(path) else None
            state[os.path.relpath(path, root)] = (digest, info.st_size, info.st_mode,
                                                  info.st_mtime_ns)
    return state


def require_unchanged(before, after, what):
    if before != after:
        changed = sorted(set(before.items()) ^ set(after.items()))
        raise Failure("%s: files changed that the run was not meant to touch: %s"
                      % (what, ", ".join(sorted({name for name, _ in changed}))))


def mount_full_disk(path, size="256k"):
    """A tiny tmpfs at path, filled up to its last block."""
    os.makedirs(path, exist_ok=True)
    run("mount", "-t", "tmpfs", "-o", "size=%s,mode=0777" % size, "tmpfs", path)


def fill_up(path):
    """Fills the file system that holds path, so that not a byte more fits."""
    descriptor = os.open(os.path.join(path, ".filler"), os.O_WRONLY | os.O_CREAT | os.O_APPEND)
    try:
        for piece in (b"\0" * 4096, b"\0"):
            try:
                while True:
                    os.write(descriptor, piece)
            except OSError:
                pass
    finally:
        os.close(descriptor)
    probe = os.path.join(path, ".probe")
    descriptor = os.open(probe, os.O_WRONLY | os.O_CREAT)
    try:
        os.write(descriptor, b"x")
        full = False
    except OSError:
        full = True
    os.close(descriptor)
    os.remove(probe)
    require(full, "the disk at %s is not full" % path)


def read_only_bind(path):
    run("mount", "--bind", path, path)
    run("mount", "-o", "remount,ro,bind", path)


def use_private_wine_prefix(scratch):
    """A copy-on-write view of the Wine prefix in scratch, with a wineserver of its own started in
    this namespace (one outside would neither see its mounts nor its network)."""
    prefix = overlay_wine_prefix(scratch)
    os.environ.update({"WINEPREFIX": prefix, "WINEDEBUG": "-all",
                       "WINEDLLOVERRIDES": "mscoree,mshtml="})
    subprocess.run(["wineserver", "-p"], check=True)


def stop_wine():
    subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], stderr=subprocess.DEVNULL)


class Holder:
    """Another process that holds files open and locked, as a program that shares them with
    nobody does (the Linux build's opens take an exclusive flock)."""

    def __init__(self, paths):
        code = ("import fcntl, sys\n"
                "files = [open(p, 'rb') for p in sys.argv[1:]]\n"
                "for f in files: fcntl.flock(f, fcntl.LOCK_EX)\n"
                "print('held', flush=True)\n"
                "sys.stdin.read()\n")
        self.process = subprocess.Popen([sys.executable, "-c", code] + list(paths),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        require_equal(self.process.stdout.readline(), b"held\n", "holder")

    def release(self):
        self.process.stdin.close()
        self.process.wait(10)


class WineHolder:
    """The same under Wine: a Windows program of the same prefix that opens the files with no
    sharing, as Wine keeps the Windows sharing rules apart from flock()."""

    def __init__(self, program, paths):
        folder = tempfile.mkdtemp(prefix="reliability-holder-")
        self.ready = os.path.join(folder, "ready")
        self.release_file = os.path.join(folder, "release")
        self.process = subprocess.Popen(["wine", program, windows_path(self.ready),
                                         windows_path(self.release_file)]
                                        + [windows_path(path) for path in paths],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while not os.path.exists(self.ready):
            require(self.process.poll() is None, "the holder ended: %s" % self.process.returncode)
            require(time.monotonic() < deadline, "the holder did not take the files")
            time.sleep(0.05)

    def release(self):
        write(self.release_file, b"")
        self.process.wait(30)
        shutil.rmtree(os.path.dirname(self.ready), ignore_errors=True)


def holder_for(args, paths):
    return WineHolder(args.holder, paths) if args.wine else Holder(paths)


# ---------------------------------------------------------------- the presenter


class Presenter:
    """showstop in a folder `work` below a parent that holds zol.cnf and showstop.log."""

    # Without a console the presenter neither waits for a key nor shows anything, and with a
    # media file that starts no window wait it ends as soon as its job file is handled.
    BOUNDS = Bounds(seconds=15, memory_mib=24)

    def __init__(self, args, scratch, sanitized):
        self.program = os.path.abspath(args.showstop)
        self.wine = args.wine
        self.parent = os.path.join(scratch, "presenter")
        self.work = os.path.join(self.parent, "work")
        os.makedirs(self.work)
        os.chmod(scratch, 0o755)
        self.sanitized = sanitized

    def job(self, text_lines, folder=None):
        data = b"0" + CRLF + b"0" + CRLF + b"".join(line + CRLF for line in text_lines)
        write(os.path.join(folder or self.work, "match.tmp"), data)

    def run(self, media, what, unprivileged=False, bounds=None, meant_to_change=("work/match.tmp",)):
        before = snapshot(self.parent, meant_to_change)
        command = ((UNPRIVILEGED if unprivileged else []) + (["wine"] if self.wine else [])
                   + [self.program, media])
        outcome = run_measured(command, self.work, 120)
        bounds = bounds or self.BOUNDS
        if self.wine:
            bounds = Bounds(bounds.seconds + MeasuredFetcher.WINE_SECONDS,
                            bounds.memory_mib + MeasuredFetcher.WINE_MIB)
        require_outcome(outcome, bounds, self.sanitized, what)
        require_unchanged(before, snapshot(self.parent, meant_to_change), what)
        return outcome

    def job_file(self):
        return read(os.path.join(self.work, "match.tmp"))


# The row line that the presenter leaves in its job file; without a console the row is 1.
ROW_LINE = b" 1 " + CRLF


def scenario_presenter_full_disk(args, scratch):
    presenter = Presenter(args, scratch, args.sanitized)
    mount_full_disk(presenter.parent)
    os.makedirs(presenter.work, exist_ok=True)
    write(os.path.join(presenter.parent, "zol.cnf"), b"WinAmpPath=mplayer-stand-in\r\n")
    presenter.job([b"typed on a full disk"])
    fill_up(presenter.parent)
    # The job file is emptied and rewritten in the room it gave up; the settings file is read.
    presenter.run("song.mp3", "job file on a full disk")
    require_equal(presenter.job_file(), ROW_LINE, "job file")
    # No job file: it cannot be read, and the new one gets no byte on the full disk.
    os.remove(os.path.join(presenter.work, "match.tmp"))
    fill_up(presenter.parent)
    presenter.run("song.mp3", "missing job file on a full disk")
    require_equal(presenter.job_file(), b"", "job file made on a full disk")
    # No settings file either: made empty (it needs no block), the default player is used.
    os.remove(os.path.join(presenter.parent, "zol.cnf"))
    presenter.run("song.mp3", "missing settings file on a full disk",
                  meant_to_change=("work/match.tmp", "zol.cnf"))
    require_equal(read(os.path.join(presenter.parent, "zol.cnf")), b"", "settings file made")


def scenario_presenter_read_only(args, scratch):
    presenter = Presenter(args, scratch, args.sanitized)
    settings = os.path.join(presenter.parent, "zol.cnf")
    # Read-only job and settings files in folders that nobody may write either.
    write(settings, b"WinAmpPath=mplayer-stand-in\r\n", 0o444)
    presenter.job([b"a read-only job file"])
    os.chmod(os.path.join(presenter.work, "match.tmp"), 0o444)
    os.chmod(presenter.work, 0o555)
    os.chmod(presenter.parent, 0o555)
    presenter.run("song.mp3", "read-only job and settings files", unprivileged=True,
                  meant_to_change=())
    # Read-only folders without the files: neither can be made, and nothing loops on them.
    os.chmod(presenter.work, 0o755)
    os.chmod(presenter.parent, 0o755)
    os.remove(settings)
    os.remove(os.path.join(presenter.work, "match.tmp"))
    os.chmod(presenter.work, 0o555)
    os.chmod(presenter.parent, 0o555)
    presenter.run("song.mp3", "read-only folders, no files", unprivileged=True, meant_to_change=())
    require(not os.path.exists(os.path.join(presenter.work, "match.tmp")), "job file made")
    # A read-only file system (root is refused there too).
    os.chmod(presenter.work, 0o755)
    os.chmod(presenter.parent, 0o755)
    write(settings, b"RealPlayerPath=mplayer-stand-in\r\n")
    presenter.job([b"on a read-only mount"])
    read_only_bind(presenter.parent)
    presenter.run("clip.rm", "read-only file system", meant_to_change=())


def scenario_presenter_held_files(args, scratch):
    presenter = Presenter(args, scratch, args.sanitized)
    settings = os.path.join(presenter.parent, "zol.cnf")
    write(settings, b"WinAmpPath=mplayer-stand-in\r\n")
    presenter.job([b"held by another program"])
    holder = holder_for(args, [settings, os.path.join(presenter.work, "match.tmp")])
    try:
        # Neither file can be opened: the job reads as empty and is not rewritten.
        presenter.run("song.mp3", "job and settings files held open", meant_to_change=())
    finally:
        holder.release()


def scenario_presenter_job_files(args, scratch):
    presenter = Presenter(args, scratch, args.sanitized)
    write(os.path.join(presenter.parent, "zol.cnf"), b"WinAmpPath=mplayer-stand-in\r\n")
    job = os.path.join(presenter.work, "match.tmp")
    generator = random.Random(5)
    # A huge job file of ordinary lines: read one line at a time.
    line = b"The quick brown fox jumps over the lazy dog - again and again" + CRLF
    write(job, b"1" + CRLF + b"0" + CRLF + line * (64 * MIB // len(line)))
    presenter.run("movie.avi", "huge job file (64 MiB of lines)",
                  bounds=Bounds(seconds=30, memory_mib=24))
    require_equal(presenter.job_file(), ROW_LINE, "job file after the huge one")
    # Binary garbage, without the Ctrl-Z that would end its data early.
    write(job, bytes(generator.getrandbits(8) for _ in range(4 * MIB)).replace(b"\x1a", b"\x1b"))
    presenter.run("movie.avi", "binary job file (4 MiB of random bytes)")
    require_equal(presenter.job_file(), ROW_LINE, "job file after the binary one")
    # One endless line of short words: 32 MiB and no line end. The line is held whole (a line
    # can be of any length), so the bound grows with it, but by a small factor only. With the
    # scale 0 the line is shown at once; with a tiny scale word by word, each pause 0 passes.
    size = 32 * MIB
    for scale in (b"0", b"1E-9"):
        write(job, b"1" + CRLF + scale + CRLF + b"a " * (size // 2))
        presenter.run("movie.avi", "job file of one 32 MiB line, scale %s" % scale.decode(),
                      bounds=Bounds(seconds=30, memory_mib=24 + 3 * size // MIB))
        require_equal(presenter.job_file(), ROW_LINE, "job file after the endless line")


def scenario_presenter_settings_garbage(args, scratch):
    presenter = Presenter(args, scratch, args.sanitized)
    generator = random.Random(7)
    write(os.path.join(presenter.parent, "zol.cnf"),
          bytes(generator.getrandbits(8) for _ in range(1 * MIB)))
    presenter.job([b"settings of random bytes"])
    for media in ("song.mp3", "clip.rm"):
        presenter.run(media, "settings file of random bytes (%s)" % media)
        require_equal(presenter.job_file(), ROW_LINE, "job file")
        presenter.job([b"again"])
    # One endless settings line without a line end.
    write(os.path.join(presenter.parent, "zol.cnf"), b"WinAmpPath" * (2 * MIB))
    presenter.run("song.mp3", "settings file of one 20 MiB line",
                  bounds=Bounds(seconds=15, memory_mib=24 + 3 * 20))


# ---------------------------------------------------------------- the fetcher


class MeasuredFetcher:
    """webfetch in a folder of its own, with a bystander file that no run may touch, each run
    measured and held to its bounds. With Wine the Windows build runs, and Wine's loader and
    libraries add to the time and memory bounds."""

    BOUNDS = Bounds(seconds=15, memory_mib=24)
    WINE_SECONDS = 10
    WINE_MIB = 100

    def __init__(self, args, scratch, sanitized):
        self.fetcher = Fetcher(args.webfetch, args.wine, os.path.join(scratch, "fetcher"))
        self.work = self.fetcher.folder
        self.path = self.fetcher.path
        self.job = self.fetcher.job
        self.job_file = self.fetcher.job_file
        os.chmod(scratch, 0o755)
        os.chmod(self.work, 0o777)
        self.sanitized = sanitized
        write(self.path("bystander.txt"), b"no run touches this file\r\n")

    def run(self, what, meant_to_change=("webfetch.dat",), unprivileged=False, bounds=None):
        before = snapshot(self.work, meant_to_change)
        command = self.fetcher.command(UNPRIVILEGED if unprivileged else [])
        outcome = run_measured(command, self.work, 180)
        bounds = bounds or self.BOUNDS
        if self.fetcher.wine:
            bounds = Bounds(bounds.seconds + self.WINE_SECONDS, bounds.memory_mib + self.WINE_MIB)
        require_outcome(outcome, bounds, self.sanitized, what)
        require_unchanged(before, snapshot(self.work, meant_to_change), what)
        return outcome


ADDRESS_LINE = b"127.0.0.1" + CRLF  # loopback is the namespace's only interface


def set_up_network():
    run("ip", "link", "set", "lo", "up")
    run("hostname", "localhost")


class Server(LoopbackServer):
    """Runs `behaviour` on each connection once its request is read."""

    def __init__(self, behaviour):
        self.behaviour = behaviour
        self.sent = 0
        self.connections = 0
        super().__init__(backlog=4)

    def serve(self, connection, request):
        self.connections += 1
        self.behaviour(self, connection)

    def send(self, connection, data):
        connection.sendall(data)
        self.sent += len(data)


def endless(server, connection, first, piece):
    server.send(connection, first)
    while True:
        server.send(connection, piece)


def scenario_fetcher_servers(args, scratch):
    set_up_network()
    fetcher = MeasuredFetcher(args, scratch, args.sanitized)
    header = b"HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n"
    body = bytes((i * 13 + 5) % 256 for i in range(300000))

    def reset_mid_body(server, connection):
        server.send(connection, header + body[:100000])
        time.sleep(0.2)
        # A close with unread data and a zero linger time resets the connection.
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\0\0\0\0\0\0\0")
        connection.close()

    def stall_mid_header(server, connection):
        server.send(connection, b"HTTP/1.0 200 OK\r\nContent-")
        time.sleep(RECEIVE_TIMEOUT + 20)

    def endless_body(server, connection):
        endless(server, connection, header, body[:65536])

    def endless_header(server, connection):
        endless(server, connection, b"HTTP/1.0 200 OK\r\n", b"X-Filler: " + b"f" * 1000 + CRLF)

    cases = [
        ("server resets mid-body", reset_mid_body, MeasuredFetcher.BOUNDS),
        ("server stalls mid-header", stall_mid_header,
         Bounds(seconds=RECEIVE_TIMEOUT + 10, memory_mib=24)),
        ("server sends an endless body", endless_body, MeasuredFetcher.BOUNDS),
        ("server sends an endless header", endless_header, MeasuredFetcher.BOUNDS),
    ]
    for what, behaviour, bounds in cases:
        server = Server(behaviour)
        try:
            fetcher.job(b"http://localhost/x", b"out.bin")
            write(fetcher.path("out.bin"), b"old output\r\n")
            outcome = fetcher.run(what, meant_to_change=("webfetch.dat", "out.bin"), bounds=bounds)
        finally:
            server.stop()
        require_equal(fetcher.job_file(), ADDRESS_LINE, what + ": job file")
        stored = read(fetcher.path("out.bin"))
        require(len(stored) <= BOUND, what + ": %d bytes stored, over the bound" % len(stored))
        if behaviour is reset_mid_body:
            # What arrived before the reset is kept, and not a byte more.
            require(body[:100000].startswith(stored) and len(stored) > 0,
                    what + ": stored %s" % show(stored))
        elif behaviour is stall_mid_header:
            require(outcome.seconds >= RECEIVE_TIMEOUT - 1, what + ": ended before the time-out")
        elif behaviour is endless_body:
            expected = (body[:65536] * (BOUND // 65536 + 2))[:BOUND - len(header)]
            require_equal(stored, expected, what + ": stored body")
        print("    stored %d bytes" % len(stored))


def scenario_fetcher_full_disk(args, scratch):
    set_up_network()
    fetcher = MeasuredFetcher(args, scratch, args.sanitized)
    body = bytes((i * 7 + 1) % 256 for i in range(1024 * 1024))

    def answer(server, connection):
        server.send(connection, b"HTTP/1.0 200 OK\r\n\r\n" + body)
        connection.close()

    server = Server(answer)
    try:
        # The output file on a full disk.
        full = fetcher.path("full")
        mount_full_disk(full)
        write(os.path.join(full, "out.bin"), b"old output\r\n")
        fill_up(full)
        fetcher.job(b"http://localhost/x", b"full/out.bin")
        fetcher.run("output file on a full disk", meant_to_change=("webfetch.dat", "full"))
        require_equal(server.connections, 1, "connections")
        require_equal(fetcher.job_file(), ADDRESS_LINE, "job file")
        stored = read(os.path.join(full, "out.bin"))
        require(body.startswith(stored), "output on the full disk: %s" % show(stored))
        run("umount", full)
        os.rmdir(full)
        # The job file on a full disk: the whole folder is a full tmpfs.
        mount_full_disk(fetcher.work)
        write(fetcher.path("bystander.txt"), b"no run touches this file\r\n")
        fetcher.job(b"http://localhost/x", b"out.bin")
        fill_up(fetcher.work)
        fetcher.run("job and output files on a full disk",
                    meant_to_change=("webfetch.dat", "out.bin", ".filler"))
        require_equal(fetcher.job_file(), ADDRESS_LINE, "job file rewritten in the room it gave up")
        stored = read(fetcher.path("out.bin"))
        require(body.startswith(stored), "output on the full disk: %s" % show(stored))
        require_equal(server.connections, 2, "connections")
    finally:
        server.stop()


def scenario_fetcher_read_only(args, scratch):
    set_up_network()
    fetcher = MeasuredFetcher(args, scratch, args.sanitized)
    body = b"the body\r\n"

    def answer(server, connection):
        server.send(connection, b"HTTP/1.0 200 OK\r\n\r\n" + body)
        connection.close()

    server = Server(answer)
    try:
        # A read-only job file: read, not rewritten; the fetch still runs.
        fetcher.job(b"http://localhost/x", b"out.bin", 0o444)
        fetcher.run("read-only job file", meant_to_change=("out.bin",), unprivileged=True)
        require_equal(read(fetcher.path("out.bin")), body, "output")
        # A read-only output file keeps its content.
        os.remove(fetcher.path("webfetch.dat"))
        fetcher.job(b"http://localhost/x", b"kept.bin", 0o666)
        write(fetcher.path("kept.bin"), b"old output\r\n", 0o444)
        fetcher.run("read-only output file", unprivileged=True)
        require_equal(fetcher.job_file(), ADDRESS_LINE, "job file")
        # A read-only folder: the output file cannot be made; the job file itself is writable.
        fetcher.job(b"http://localhost/x", b"new.bin", 0o666)
        os.chmod(fetcher.work, 0o555)
        fetcher.run("read-only folder", unprivileged=True)
        require(not os.path.exists(fetcher.path("new.bin")), "output made in a read-only folder")
        require_equal(fetcher.job_file(), ADDRESS_LINE, "job file")
        os.chmod(fetcher.work, 0o777)
    finally:
        server.stop()


def scenario_fetcher_held_files(args, scratch):
    set_up_network()
    fetcher = MeasuredFetcher(args, scratch, args.sanitized)

    def answer(server, connection):
        server.send(connection, b"HTTP/1.0 200 OK\r\n\r\nnew body")
        connection.close()

    server = Server(answer)
    try:
        # The job file held: nothing read, nothing rewritten, nothing fetched.
        fetcher.job(b"http://localhost/x", b"out.bin")
        holder = holder_for(args, [fetcher.path("webfetch.dat")])
        try:
            fetcher.run("job file held open", meant_to_change=())
        finally:
            holder.release()
        # The output file held: the fetch runs, the file keeps its content.
        write(fetcher.path("out.bin"), b"old output\r\n")
        holder = holder_for(args, [fetcher.path("out.bin")])
        try:
            fetcher.run("output file held open")
        finally:
            holder.release()
        require_equal(server.connections, 1, "connections (only the run with a readable job)")
        require_equal(fetcher.job_file(), ADDRESS_LINE, "job file")
    finally:
        server.stop()


def scenario_fetcher_job_files(args, scratch):
    set_up_network()
    fetcher = MeasuredFetcher(args, scratch, args.sanitized)
    generator = random.Random(11)
    # Binary garbage without a Ctrl-Z: whatever its lines say, no file but the job file changes.
    write(fetcher.path("webfetch.dat"),
          bytes(generator.getrandbits(8) for _ in range(4 * MIB)).replace(b"\x1a", b"\x1b"))
    fetcher.run("binary job file (4 MiB of random bytes)")
    require_equal(fetcher.job_file(), ADDRESS_LINE, "job file")
    # Huge: the URL line is one endless line of 32 MiB, held whole like every line.
    size = 32 * MIB
    write(fetcher.path("webfetch.dat"), b"http://localhost/" + b"p" * size + CRLF + b"out.bin" + CRLF)
    fetcher.run("job file with a 32 MiB URL line", meant_to_change=("webfetch.dat", "out.bin"),
                bounds=Bounds(seconds=30, memory_mib=24 + 4 * size // MIB))
    require_equal(fetcher.job_file(), ADDRESS_LINE, "job file")
    # Many lines: only the first two are read.
    write(fetcher.path("webfetch.dat"), (b"x" * 70 + CRLF) * (64 * MIB // 72))
    fetcher.run("job file of 64 MiB of lines")
    require_equal(fetcher.job_file(), ADDRESS_LINE, "job file")


SCENARIOS = {name[len("scenario_"):]: function
             for name, function in globals().items() if name.startswith("scenario_")}
# The faults that can be made for the Windows build under Wine too. (Wine runs as the prefix's
# owner, root, so the permission bits stay a Linux test.)
WINE_SCENARIOS = ("fetcher_servers", "fetcher_full_disk", "fetcher_job_files", "fetcher_held_files",
                  "presenter_full_disk", "presenter_job_files", "presenter_settings_garbage",
                  "presenter_held_files")


def inside(args):
    scratch = tempfile.mkdtemp(prefix="reliability-e2e-")

    def scenario():
        try:
            if args.wine:
                require(args.scenario in WINE_SCENARIOS, "no Wine variant of " + args.scenario)
                require(args.holder or "held" not in args.scenario, "--holder is needed")
                use_private_wine_prefix(scratch)
            SCENARIOS[args.scenario](args, scratch)
        finally:
            if args.wine:
                stop_wine()
            # The mounts made here first, so that the folders below them can be removed.
            remove_scratch(scratch)
    return run_scenario(args.scenario, scenario)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--showstop", required=True)
    parser.add_argument("--webfetch", required=True)
    parser.add_argument("--sanitized", action="store_true")
    parser.add_argument("--wine", action="store_true",
                        help="the programs are the Windows build, run under Wine")
    parser.add_argument("--holder", help="under Wine: the file holder fixture")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    return in_own_namespaces(["-m", "-n", "-u", "--propagation", "private"], ["setpriv"],
                             lambda: inside(args))


if __name__ == "__main__":
    sys.exit(main())
