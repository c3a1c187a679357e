#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The Windows build of the presenter in a real console window under Wine (Xvfb, wineconsole):
the stand-in player takes the foreground when it shows its window, and after the wait for that
window the presenter's own console is in the foreground again. The console is looked at from
outside by the probe program: it reads the cells, types the key and asks Wine which window is
in front. The console's title is set before the presenter starts, so that the lookup of the
console window by its title is tried on titles that the read cuts too.

Each case runs in a mount namespace of its own (the script starts itself again under
`unshare -m`, so it needs root), on a copy-on-write view of the Wine prefix with a wineserver and
an X display of its own.

    console_window.py --showstop showstop.exe --player presenter_player.exe \
        --probe console_window_probe.exe --display 81 CASE
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import (Failure, in_own_namespaces, remove_scratch, require,  # noqa: E402
                         require_equal, run_scenario, windows_path)
from reliability_wine import WineDesktop  # noqa: E402

TITLE_READ = 253   # the most bytes a read of a title gives


def title_of(length):
    return ("Intro-console-" * (length // 14 + 1))[:length]


# The console's title in each case: None keeps the title Wine gives (the probe's path).
CASES = {
    "wine_title": None,
    "title_253": title_of(TITLE_READ),        # the longest title read whole
    "title_254": title_of(TITLE_READ + 1),    # one byte cut
    "title_400": title_of(400),
}


def wait_for(seconds, condition, what):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        require(time.monotonic() < deadline, "%s (after %d s)" % (what, seconds))
        time.sleep(0.25)


class Probe:
    def __init__(self, program):
        self.program = program

    def ask(self, *question):
        result = subprocess.run(["wine", self.program] + list(question),
                                capture_output=True, timeout=60)
        return result.returncode, result.stdout.decode("latin-1").replace("\r", "")

    def screen(self):
        code, out = self.ask("screen", "showstop.exe")
        return out if code == 0 else ""

    def front(self):
        """{"console": handle, "foreground": handle, "foreground_title": text, "title": length,
        "wow64": 0|1}, or None when the console cannot be looked at."""
        code, out = self.ask("front", "showstop.exe")
        if code != 0:
            return None
        answer = {}
        for line in out.splitlines():
            key, _, rest = line.partition(" ")
            if key == "foreground":
                handle, _, title = rest.partition(" ")
                answer["foreground"] = int(handle)
                answer["foreground_title"] = title
            elif key in ("console", "title", "wow64"):
                answer[key] = int(rest)
        return answer

    def type(self, character):
        code, _ = self.ask("type", "showstop.exe", character)
        require(code == 0, "the key could not be typed into the console")


def note_lines(path):
    """The note's complete lines: the player may be writing the last one."""
    try:
        with open(path, "rb") as note:
            return note.read().decode("latin-1").split("\r\n")[:-1]
    except FileNotFoundError:
        return []


def noted(path, word):
    """The value of the note line starting with word, or None."""
    for line in note_lines(path):
        if line.startswith(word + " "):
            return line[len(word) + 1:]
    return None


def prefix_arch():
    with open(os.path.join(os.environ["WINEPREFIX"], "system.reg"), "rb") as registry:
        for line in registry.read().decode("latin-1").splitlines():
            if line.startswith("#arch="):
                return line[len("#arch="):]
    return ""


def run_case(args, scratch, title):
    work = os.path.join(scratch, "work")
    os.makedirs(work)
    shutil.copy(args.showstop, os.path.join(work, "showstop.exe"))
    with open(os.path.join(work, "match.tmp"), "wb") as job:
        job.write(b"0\r\n0\r\nHello from the console window\r\nsecond line\r\n")
    note = os.path.join(scratch, "player-note.txt")
    with open(os.path.join(scratch, "zol.cnf"), "wb") as settings:
        settings.write(('WinAmpPath=%s front %s 1500 "Fixture Song - Winamp"\r\n'
                        % (windows_path(args.player), windows_path(note))).encode())
    exit_file = os.path.join(scratch, "exit.txt")
    probe = Probe(args.probe)

    # Wine's services, started first with their output going nowhere, so that the probe's
    # output pipe closes when the probe ends.
    subprocess.run(["wine", "cmd", "/c", "exit"], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    with open(os.path.join(scratch, "wineconsole.txt"), "wb") as log:
        console = subprocess.Popen(
            ["wineconsole", args.probe, "run", title or "", windows_path(exit_file),
             "showstop.exe song.mp3"], cwd=work, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    try:
        player_window = wait_for(40, lambda: noted(note, "window"), "the player's window did not show")
        # The player notes the window in front a moment after its own window.
        foreground = wait_for(20, lambda: noted(note, "foreground"),
                              "the player noted no window in front")
        require_equal(foreground, player_window, "the window in front once the player showed its own")
        wait_for(30, lambda: "second line" in probe.screen(), "the text was not typed in the console")
        screen = probe.screen()
        require("Hello from the console window" in screen, "the first line is missing: %r" % screen)
        front = probe.front()
        require(front is not None, "the console could not be looked at")
        if title is not None:
            require_equal(front["title"], len(title), "the console title's length")
        require_equal(front["foreground"], front["console"],
                      "the window in front after the wait (%r)" % front["foreground_title"])
        require(str(front["console"]) != player_window, "the console's window is the player's")
        require_equal(front["wow64"], 1 if prefix_arch() == "win64" else 0,
                      "32-bit Windows on 64-bit Windows (prefix %s)" % prefix_arch())
        require(not os.path.exists(exit_file), "the presenter did not wait for the key")
        probe.type("x")
        wait_for(20, lambda: os.path.exists(exit_file) and open(exit_file).read().strip(),
                 "the presenter did not end after the key")
        require_equal(open(exit_file).read().strip(), "0", "the presenter's exit code")
        with open(os.path.join(work, "match.tmp"), "rb") as job:
            require_equal(job.read(), b" 3 \r\n", "the job file handed back")
        require("WM_CLOSE" in note_lines(note), "the player was not asked to close")
        console.wait(20)
    finally:
        if console.poll() is None:
            console.kill()
            console.wait()


def inside(args):
    scratch = tempfile.mkdtemp(prefix="console-window-")

    def scenario():
        desktop = None
        try:
            desktop = WineDesktop(scratch, args.display)
            run_case(args, scratch, CASES[args.case])
        except Failure:
            for name in ("player-note.txt", "wineconsole.txt", "showstop.log"):
                path = os.path.join(scratch, name)
                if os.path.exists(path):
                    print("--- %s:\n%s" % (name, open(path, "rb").read().decode("latin-1")))
            raise
        finally:
            if desktop is not None:
                desktop.close()
            remove_scratch(scratch)
    return run_scenario("[%s]" % args.case, scenario)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--showstop", required=True)
    parser.add_argument("--player", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--display", type=int, required=True)
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    return in_own_namespaces(["-m", "--propagation", "private"], ["Xvfb", "wineconsole"],
                             lambda: inside(args))


if __name__ == "__main__":
    sys.exit(main())
