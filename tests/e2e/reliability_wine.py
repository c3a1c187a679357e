#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Fault injection on the Windows build of the presenter under Wine, with an X display (Xvfb) so
that the stand-in player's window is a real top-level window: a player that never answers the
close request, and a close log on a full disk or in a read-only folder. For every fault the
presenter must end with exit code 0 within its time bound and a bounded peak memory, and leave
every file it was not meant to change as it was.

Each scenario runs in a mount namespace of its own (the script starts itself again under
`unshare -m`, so it needs root), on a copy-on-write view of the Wine prefix, so that a
wineserver of the namespace's own opens the files there.

    reliability_wine.py --showstop build/win32/bin/showstop.exe \
        --player build/win32/tests/fixtures/presenter_player.exe --display 91 SCENARIO
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reliability_e2e import (Bounds, fill_up, mount_full_disk, read, read_only_bind,  # noqa: E402
                             require_outcome, require_unchanged, run_measured, snapshot, write)
from e2e_support import (CRLF, Failure, in_own_namespaces, overlay_wine_prefix,  # noqa: E402
                         remove_scratch, require, run, run_scenario, windows_path)
WINDOW_WAIT = 20   # seconds the presenter waits for the player's window at most
CLOSE_BOUND = 3    # seconds a close request may take
# Wine's own start and end add a few seconds to every run; its loader and libraries need memory.
PRESENTER_BOUNDS = Bounds(seconds=WINDOW_WAIT + CLOSE_BOUND + 12, memory_mib=160)


def start_xvfb(first, candidates=10):
    """Xvfb on the first of the displays from `first` on that it can take: other runs of the
    tests may hold some, and Xvfb refuses a display that is held (or taken between the look and
    the start). Gives the display and the server's process."""
    for display in range(first, first + candidates):
        if os.path.exists("/tmp/.X%d-lock" % display):
            continue
        xvfb = subprocess.Popen(["Xvfb", ":%d" % display, "-screen", "0", "800x600x16",
                                 "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not os.path.exists("/tmp/.X11-unix/X%d" % display) and xvfb.poll() is None:
            require(time.monotonic() < deadline, "Xvfb :%d did not start" % display)
            time.sleep(0.1)
        if xvfb.poll() is None:
            return display, xvfb
    raise Failure("no free X display from :%d" % first)


class WineDesktop:
    """An X display and a Wine prefix of the namespace's own."""

    def __init__(self, scratch, first_display):
        self.display, self.xvfb = start_xvfb(first_display)
        display = self.display
        self.prefix = overlay_wine_prefix(scratch)
        os.environ.update({"WINEPREFIX": self.prefix, "DISPLAY": ":%d" % display,
                           "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="})
        # A wineserver that stays up between the runs of one scenario.
        subprocess.run(["wineserver", "-p"], check=True)

    windows_path = staticmethod(windows_path)

    def close(self):
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], stderr=subprocess.DEVNULL)
        self.xvfb.terminate()
        self.xvfb.wait(10)


class Presenter:
    """showstop.exe in a folder `work` below a parent that holds zol.cnf and showstop.log; the
    stand-in player notes what happens to it in a file outside both."""

    def __init__(self, args, scratch, desktop):
        self.desktop = desktop
        self.parent = os.path.join(scratch, "presenter")
        self.work = os.path.join(self.parent, "work")
        self.note = os.path.join(scratch, "player-note.txt")
        os.makedirs(self.work)
        self.program = os.path.join(scratch, "showstop.exe")
        shutil.copy(args.showstop, self.program)
        self.player = desktop.windows_path(os.path.abspath(args.player))
        self.windows_note = desktop.windows_path(self.note)

    def prepare(self, mode, work=None):
        """A RealPlayer stand-in in the settings file and a job file of two lines."""
        write(os.path.join(self.parent, "zol.cnf"),
              ('RealPlayerPath=%s %s %s 0 "RealPlayer: fixture"\r\n'
               % (self.player, mode, self.windows_note)).encode())
        write(os.path.join(work or self.work, "match.tmp"),
              b"0" + CRLF + b"0" + CRLF + b"typed under Wine" + CRLF)
        if os.path.exists(self.note):
            os.remove(self.note)

    def run(self, what, meant_to_change):
        before = snapshot(self.parent, meant_to_change)
        outcome = run_measured(["wine", self.program, "clip.rm"], self.work, 120)
        require_outcome(outcome, PRESENTER_BOUNDS, False, what)
        require_unchanged(before, snapshot(self.parent, meant_to_change), what)
        notes = read(self.note).decode(errors="replace") if os.path.exists(self.note) else ""
        require("window " in notes, what + ": the player's window did not show: %r" % notes)
        require("WM_CLOSE" in notes, what + ": the player was not asked to close: %r" % notes)
        # The window was found: the wait ended long before its time-out.
        require(outcome.seconds < WINDOW_WAIT, what + ": the presenter waited out its time-out")
        return outcome

    def job_file(self):
        return read(os.path.join(self.work, "match.tmp"))

    def close_log(self):
        path = os.path.join(self.parent, "showstop.log")
        return read(path) if os.path.exists(path) else None


def scenario_hung_player(args, scratch, desktop):
    presenter = Presenter(args, scratch, desktop)
    presenter.prepare("hangs")
    presenter.run("player that never answers the close request",
                  meant_to_change=("work/match.tmp", "showstop.log"))
    log = presenter.close_log()
    require(log is not None and b"Closing window 'RealPlayer: fixture' with handle " in log,
            "no closing line in the close log: %r" % log)
    require(presenter.job_file().endswith(b" " + CRLF), "job file not handed back")


def scenario_close_log_full_disk(args, scratch, desktop):
    presenter = Presenter(args, scratch, desktop)
    # The parent is a full disk; the work folder, a disk of its own, is not.
    mount_full_disk(presenter.parent)
    os.makedirs(presenter.work)
    run("mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", presenter.work)
    presenter.prepare("closes")
    fill_up(presenter.parent)
    presenter.run("close log on a full disk", meant_to_change=("work/match.tmp", "showstop.log"))
    require(presenter.close_log() in (None, b""), "close log on a full disk: %r" % presenter.close_log())
    require(presenter.job_file().endswith(b" " + CRLF), "job file not handed back")


def scenario_close_log_read_only(args, scratch, desktop):
    presenter = Presenter(args, scratch, desktop)
    # The parent read-only, the work folder below it writable (a mount of its own).
    writable = os.path.join(scratch, "writable-work")
    os.makedirs(writable)
    presenter.prepare("closes", work=writable)
    read_only_bind(presenter.parent)
    run("mount", "--bind", writable, presenter.work)
    presenter.run("close log in a read-only folder", meant_to_change=("work/match.tmp",))
    require(presenter.close_log() is None, "close log made in a read-only folder")
    require(presenter.job_file().endswith(b" " + CRLF), "job file not handed back")


SCENARIOS = {name[len("scenario_"):]: function
             for name, function in globals().items() if name.startswith("scenario_")}


def inside(args):
    scratch = tempfile.mkdtemp(prefix="reliability-wine-")
    os.chmod(scratch, 0o755)

    def scenario():
        desktop = None
        try:
            desktop = WineDesktop(scratch, args.display)
            SCENARIOS[args.scenario](args, scratch, desktop)
        finally:
            if desktop is not None:
                desktop.close()
            remove_scratch(scratch)
    return run_scenario(args.scenario, scenario)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--showstop", required=True)
    parser.add_argument("--player", required=True)
    parser.add_argument("--display", type=int, required=True,
                        help="the first of the ten X displays to try")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    return in_own_namespaces(["-m", "--propagation", "private"], ["Xvfb"], lambda: inside(args))


if __name__ == "__main__":
    sys.exit(main())
