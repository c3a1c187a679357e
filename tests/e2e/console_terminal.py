#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""End-to-end check of the real console: the console probe runs in an 80x24 tmux pane and
is looked at from outside (screen text, colours, keys typed, the terminal's mode after exit).

    console_terminal.py PROBE            the Linux build
    console_terminal.py --wine PROBE     the Windows build under Wine
"""
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import check, exit_code  # noqa: E402

COLUMNS, ROWS = 80, 24
LOW_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"

def glyph(byte):
    if byte < 0x20:
        return LOW_GLYPHS[byte]
    if byte == 0x7F:
        return "⌂"
    return bytes([byte]).decode("cp437")


def glyph_rows(byte_values):
    line = "".join(glyph(b) for b in byte_values)
    # A terminal capture drops trailing blanks; 0xFF is a no-break space and stays.
    return [line[i:i + COLUMNS] for i in range(0, len(line), COLUMNS)]


class Pane:
    def __init__(self, workdir, command):
        self.socket = "console-e2e-%d-%d" % (os.getpid(), time.monotonic_ns() % 100000)
        config = os.path.join(workdir, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g status off\n")
        subprocess.run(["tmux", "-L", self.socket, "-f", config, "new-session", "-d",
                        "-x", str(COLUMNS), "-y", str(ROWS), "-c", workdir, command], check=True)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket] + list(args), check=True,
                              capture_output=True, text=True).stdout

    def rows(self):
        return self.tmux("capture-pane", "-p").split("\n")[:ROWS]

    def coloured_rows(self):
        return self.tmux("capture-pane", "-p", "-e", "-N").split("\n")[:ROWS]

    def wait_for(self, pattern, seconds=15):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if any(re.search(pattern, row) for row in self.rows()):
                return True
            time.sleep(0.1)
        print("screen when waiting for %r gave up:\n%s" % (pattern, "\n".join(self.rows())))
        return False

    def keys(self, *names):
        for name in names:
            self.tmux("send-keys", name)

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def colours_at(coloured_rows, row, column):
    """The SGR colour parameters in force at a cell of a capture-pane -e -N screen. tmux writes
    a colour change only where it happens, so the state runs on from the rows above."""
    state = {"fg": None, "bg": None}

    def result():
        return {v for v in state.values() if v is not None}

    for r in range(row + 1):
        line = coloured_rows[r]
        visible = 0
        i = 0
        while i < len(line):
            if r == row and visible == column and not line.startswith("\x1b[", i):
                return result()
            match = re.match(r"\x1b\[([0-9;]*)m", line[i:])
            if match:
                for p in match.group(1).split(";"):
                    n = int(p) if p else 0
                    if n == 0:
                        state = {"fg": None, "bg": None}
                    elif n == 39:
                        state["fg"] = None
                    elif n == 49:
                        state["bg"] = None
                    elif 30 <= n <= 37 or 90 <= n <= 97:
                        state["fg"] = p
                    elif 40 <= n <= 47 or 100 <= n <= 107:
                        state["bg"] = p
                    else:
                        state[p] = p
                i += match.end()
                continue
            visible += 1
            i += 1
    return result()


def colours_of(coloured_rows, rows, row, text):
    return colours_at(coloured_rows, row, max(rows[row].find(text), 0))


def shell(command_line, workdir, save_mode):
    """The pane's command: the probe started from a shell, the exit code shown after it. With
    save_mode the terminal's mode is saved before and after, under three lines of output."""
    def saved(name):
        return "stty -g > %s;" % shlex.quote(os.path.join(workdir, name)) if save_mode else ""
    lines = "printf 'a\\nb\\nc\\n';" if save_mode else ""
    return "sh -c %s" % shlex.quote("%s %s %s; echo EXIT=$?; %s sleep 600"
                                    % (lines, saved("mode-before"), command_line, saved("mode-after")))


def mode_restored(workdir):
    with open(os.path.join(workdir, "mode-before")) as f:
        before = f.read()
    return before == written_line(os.path.join(workdir, "mode-after"))


def written_line(path, seconds=10):
    """The file's text once it holds a whole line (the shell makes the file before stty writes
    into it), or None."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            with open(path) as f:
                content = f.read()
            if content.endswith("\n"):
                return content
        except FileNotFoundError:
            pass
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.05)


def keys_scenario(probe, workdir, wine):
    if wine:
        # Wine's console starts at the top-left cell whatever the terminal shows, and sends
        # control bytes to the terminal as they are: a fresh pane and printable bytes only.
        pane = Pane(workdir, shell("wine %s printable" % shlex.quote(probe), workdir, False))
        first_row = 0
        byte_values = [b for b in range(0x20, 0x100) if b != 0x7F]
    else:
        pane = Pane(workdir, shell("%s keys" % shlex.quote(probe), workdir, True))
        first_row = 3  # under the shell's three lines: the start asks the terminal's cursor
        byte_values = list(range(256))
    try:
        if not pane.wait_for(r"^keys:"):
            check(False, "the probe shows its key prompt")
            return
        rows = pane.rows()
        coloured = pane.coloured_rows()
        expected_glyphs = glyph_rows(byte_values)
        keys_row = first_row + 1 + len(expected_glyphs)
        check(rows[first_row] == "yellow on blue", "text starts at the terminal's cursor row %d" % first_row)
        check(colours_of(coloured, rows, first_row, "yellow") == {"93", "44"}, "14 on 1 shows as bright yellow on blue")
        for i, expected in enumerate(expected_glyphs):
            check(rows[first_row + 1 + i].rstrip(" ") == expected.rstrip(" "),
                  "glyph row %d wraps at column 80 and shows code page 437" % i)
        check(rows[keys_row].startswith("keys:"), "the wrapped bytes end their row; the prompt is on row %d" % keys_row)
        check(colours_of(coloured, rows, keys_row, "keys:") == {"92", "41"}, "10 on 4 shows as bright green on red")

        if wine:
            # Ctrl+C is left out under Wine: its terminal console drops it and the keys after it.
            typed = [("s", "73"), ("Up", "0048"), ("M-x", "002D"), ("F1", "003B"), ("Enter", "0D"),
                     ("BSpace", "08"), ("F12", "0058"), ("PageDown", "0051"), ("DC", "0053"),
                     ("Left", "004B"), ("q", "71")]
        else:
            typed = [("s", "73"), ("Up", "0048"), ("M-x", "002D"), ("C-c", "03"), ("F1", "003B"),
                     ("Escape", "1B"), ("Enter", "0D"), ("BSpace", "08"), ("Home", "0047"),
                     ("End", "004F"), ("F12", "0058"), ("PageDown", "0051"), ("DC", "0053"),
                     ("IC", "0052"), ("Left", "004B"), ("C-s", "13"), ("S", "53"), ("q", "71")]
        # Each key once the one before it has been shown: a key typed before the program has
        # read the one before would arrive with it (an Escape then reads as Alt).
        shown = "keys:"
        for name, code in typed:
            pane.tmux("send-keys", name)
            shown += " " + code
            if not pane.wait_for("^%s *$" % re.escape(shown)):
                check(False, "the key %s arrives as %s" % (name, code))
                return
        if not pane.wait_for(r"^EXIT=[0-9]+$"):
            check(False, "the probe ends after q")
            return
        rows = pane.rows()
        expected_keys = "keys: " + " ".join(code for _, code in typed)
        check(rows[keys_row] == expected_keys, "keys arrive raw: %r" % rows[keys_row])
        check(rows[keys_row + 1] == "row %d" % (keys_row + 2), "cursor_row counts from 1: %r" % rows[keys_row + 1])
        check(rows[keys_row + 2] == "EXIT=0", "exit code 0 (Ctrl+C did not end the program)")
        if not wine:
            coloured = pane.coloured_rows()
            check(colours_of(coloured, rows, keys_row + 2, "EXIT") == {"92", "41"},
                  "the colours stay the console's after the program ends")
            check(mode_restored(workdir), "the terminal's mode is given back at the end")
    finally:
        pane.close()


def scroll_scenario(probe, workdir, wine):
    command = ("wine %s scroll" if wine else "%s scroll") % shlex.quote(probe)
    pane = Pane(workdir, shell(command, workdir, False))
    try:
        if not pane.wait_for(r"^end row 24$"):
            check(False, "the probe fills the screen")
            return
        rows = pane.rows()
        coloured = pane.coloured_rows()
        check(rows[ROWS - 1] == "end row 24", "the last text stands on the last row")
        check(rows[ROWS - 2] == "", "a full last row and a new line leave one empty row")
        check(rows[ROWS - 3] == "=" * COLUMNS, "the full row scrolled up twice")
        check(rows[ROWS - 4] == "line 30" and rows[0] == "line 10", "older rows moved up with it")
        check(colours_at(coloured, ROWS - 2, 0) == {"97", "42"} and
              colours_at(coloured, ROWS - 1, 79) == {"97", "42"},
              "the freed rows are filled in the current colours")
        pane.keys("x")
        check(pane.wait_for(r"EXIT=0$"), "a key ends the scroll probe")
    finally:
        pane.close()


def visible_cells(coloured_line):
    """The cells a capture-pane -e -N row holds: cells the terminal cleared are left out."""
    return len(re.sub(r"\x1b\[[0-9;]*m", "", coloured_line))


def freed_rows_as_shown(pane, what):
    """The scroll probe's freed rows as a terminal in the pane shows them: every cell there,
    in the fill colours (white on green)."""
    if not pane.wait_for(r"^end row 24 *$", seconds=20):
        check(False, "%s: the probe fills the screen" % what)
        return
    rows = pane.rows()
    coloured = pane.coloured_rows()
    check(rows[ROWS - 1].rstrip(" ") == "end row 24" and rows[ROWS - 3] == "=" * COLUMNS,
          "%s: the text scrolled as in a plain pane" % what)
    # Row 23 was freed whole; row 24 after "end row 24".
    for row, first in ((ROWS - 2, 0), (ROWS - 1, len("end row 24"))):
        check(visible_cells(coloured[row]) == COLUMNS and
              all("42" in colours_at(coloured, row, column) for column in (first, COLUMNS - 1)),
              "%s: freed row %d shows the fill colours to its end" % (what, row + 1))


def scroll_in_screen_scenario(probe, workdir):
    """GNU screen knows no REP and erases in its own colours: the probe inside a real screen
    session (TERM=screen there), seen through the tmux pane that screen draws into."""
    rc = os.path.join(workdir, "screenrc")
    with open(rc, "w") as f:
        f.write("startup_message off\nautodetach off\n")
    session = "console-e2e-screen-%d" % os.getpid()
    inner = "echo TERM=$TERM > %s; %s scroll" % (shlex.quote(os.path.join(workdir, "screen-term")),
                                               shlex.quote(probe))
    pane = Pane(workdir, "screen -c %s -S %s sh -c %s" % (shlex.quote(rc), session, shlex.quote(inner)))
    try:
        freed_rows_as_shown(pane, "in GNU screen")
        with open(os.path.join(workdir, "screen-term")) as f:
            check(f.read().strip().startswith("TERM=screen"), "screen gave its own TERM")
    finally:
        subprocess.run(["screen", "-S", session, "-X", "quit"], capture_output=True)
        pane.close()


def scroll_in_tmux_as_shown_scenario(probe, workdir):
    """tmux keeps erased cells in the colours they were erased in but reports none for them:
    its client, attached in a second pane, shows what it really draws."""
    inner = Pane(workdir, "%s scroll; sleep 600" % shlex.quote(probe))
    outer = Pane(workdir, "TMUX= tmux -L %s attach" % inner.socket)
    try:
        freed_rows_as_shown(outer, "as tmux draws it")
    finally:
        outer.close()
        inner.close()


def killed_scenario(probe, workdir):
    """A program ended by a signal still gives the terminal its mode back."""
    pid_file = os.path.join(workdir, "probe.pid")
    for name in ("mode-before", "mode-after"):
        if os.path.exists(os.path.join(workdir, name)):
            os.remove(os.path.join(workdir, name))
    # The inner shell writes its process id and becomes the probe, so that id is the probe's.
    started = "sh -c %s" % shlex.quote('echo $$ > %s; exec %s keys' % (shlex.quote(pid_file), shlex.quote(probe)))
    pane = Pane(workdir, shell(started, workdir, True))
    try:
        if not pane.wait_for(r"^keys:"):
            check(False, "the probe shows its key prompt before it is killed")
            return
        with open(pid_file) as f:
            os.kill(int(f.read()), signal.SIGTERM)
        check(pane.wait_for(r"^EXIT=143"), "the probe ends by SIGTERM")
        check(mode_restored(workdir), "the terminal's mode is given back when a signal ends the program")
    finally:
        pane.close()


def no_console_scenario(probe, wine):
    """Without a terminal the console does nothing and the key wait returns at once."""
    command = (["wine"] if wine else []) + [probe, "keys"]
    try:
        done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=30, start_new_session=True)
    except subprocess.TimeoutExpired:
        check(False, "without a console the probe ends (wait_key did not return)")
        return
    check(done.returncode == 0, "without a console the probe ends with exit code 0")
    check(done.stdout == b"", "without a console nothing is written: %r" % done.stdout[:60])


def main():
    args = sys.argv[1:]
    wine = args[:1] == ["--wine"]
    probe = os.path.abspath(args[-1])
    with tempfile.TemporaryDirectory(prefix="console-e2e-") as workdir:
        keys_scenario(probe, workdir, wine)
        scroll_scenario(probe, workdir, wine)
        if not wine:
            killed_scenario(probe, workdir)
            scroll_in_screen_scenario(probe, workdir)
            scroll_in_tmux_as_shown_scenario(probe, workdir)
    no_console_scenario(probe, wine)
    return exit_code()


if __name__ == "__main__":
    sys.exit(main())
