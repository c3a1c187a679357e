#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""End-to-end check of what the Linux programs do with input typed before they start, in a real
terminal (an 80x24 tmux pane), and of the terminal's mode after them.

    typed_ahead.py WEBFETCH SHOWSTOP

- webfetch never uses the console: a line typed ahead of it reaches the next program whole,
  and nothing of webfetch's (no cursor question, no late answer) shows in the pane.
- A key typed ahead of showstop is its key: "s" typed before it starts skips the key wait.
"""
import os
import shlex
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_terminal import ROWS, Pane, written_line  # noqa: E402
from e2e_support import check, exit_code  # noqa: E402


def in_shell(workdir, body):
    """The pane's command: the terminal's mode saved before and after BODY, which starts once
    the file "go" is there, so that keys can be typed ahead of it."""
    def save(name):
        return "stty -g > %s" % shlex.quote(os.path.join(workdir, name))
    go = shlex.quote(os.path.join(workdir, "go"))
    return "sh -c %s" % shlex.quote("%s; while [ ! -e %s ]; do sleep 0.05; done; %s; %s; sleep 600"
                                    % (save("mode-before"), go, body, save("mode-after")))


def type_ahead(pane, workdir, keys, echoed):
    """Types the keys once the shell is waiting, and starts the body once the terminal has
    taken them (its echo shows)."""
    check(written_line(os.path.join(workdir, "mode-before")) is not None, "the shell in the pane starts")
    pane.tmux("send-keys", *keys)
    check(pane.wait_for(echoed), "the keys typed ahead are echoed")
    open(os.path.join(workdir, "go"), "w").close()


def same_mode(workdir, what):
    before = written_line(os.path.join(workdir, "mode-before"))
    after = written_line(os.path.join(workdir, "mode-after"))
    check(before is not None and before == after, "%s gives the terminal its mode back" % what)


def webfetch_scenario(webfetch, workdir):
    # A job that ends fast and never leaves the machine: a closed port on loopback.
    with open(os.path.join(workdir, "webfetch.dat"), "wb") as f:
        f.write(b"http://127.0.0.1:9/none\r\nout.txt\r\n")
    got = os.path.join(workdir, "head-got")
    body = "%s; echo WEBFETCH=$?; head -n 1 > %s; echo DONE" % (shlex.quote(webfetch), shlex.quote(got))
    pane = Pane(workdir, in_shell(workdir, body))
    try:
        type_ahead(pane, workdir, ["-l", "typed ahead\r"], r"^typed ahead$")
        check(pane.wait_for(r"^DONE$"), "webfetch ends and head reads a line")
        check(written_line(got) == "typed ahead\n", "the line typed ahead of webfetch reaches head whole")
        rows = pane.rows()
        # The pane holds the line as the terminal echoed it while it was typed, and the shell's
        # words: no cursor question, no answer to one, nothing else.
        check(rows == ["typed ahead", "WEBFETCH=0", "DONE"] + [""] * (ROWS - 3),
              "no stray bytes in the pane: %r" % [r for r in rows if r])
        same_mode(workdir, "webfetch")
    finally:
        pane.close()


def showstop_scenario(showstop, workdir):
    with open(os.path.join(workdir, "match.tmp"), "wb") as f:
        f.write(b"0\r\n0\r\nahead\r\n")
    body = "cd %s && %s intro.wav; echo EXIT=$?" % (shlex.quote(workdir), shlex.quote(showstop))
    pane = Pane(workdir, in_shell(workdir, body))
    try:
        type_ahead(pane, workdir, ["s"], r"^s$")
        # No key is typed after the start: only the key typed ahead can end the run.
        check(pane.wait_for(r"^EXIT=0$"), "the key typed ahead of showstop skips its key wait")
        rows = pane.rows()
        # The tty echoed the "s" at the shell's prompt position; the text follows it.
        check(rows[0] == "sahead", "the text starts at the terminal's cursor, after the echoed key: %r" % rows[0])
        with open(os.path.join(workdir, "match.tmp"), "rb") as f:
            check(f.read() == b" 2 \r\n", "the job file is handed back with row 2")
        same_mode(workdir, "showstop")
    finally:
        pane.close()


def main():
    webfetch, showstop = (os.path.abspath(p) for p in sys.argv[1:3])
    with tempfile.TemporaryDirectory(prefix="typed-ahead-") as workdir:
        webfetch_scenario(webfetch, workdir)
    with tempfile.TemporaryDirectory(prefix="typed-ahead-") as workdir:
        showstop_scenario(showstop, workdir)
    return exit_code()


if __name__ == "__main__":
    sys.exit(main())
