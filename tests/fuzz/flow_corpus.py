#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The seeds of the whole-flow fuzz targets: the job folders of the differential test, those of
its table (tests/e2e/jobcheck_differential.py) and a fixed draw (tests/e2e/jobcheck_draw.py,
the Linux build's), written in the targets' input form (fake_machine.hpp, showstop_flow.cpp,
webfetch_flow.cpp) into OUT/showstop_flow/ and OUT/webfetch_flow/.

    flow_corpus.py OUT
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from jobcheck_differential import SHOWSTOP_CASES, WEBFETCH_CASES  # noqa: E402
from jobcheck_draw import draw  # noqa: E402

# The drawn folders: always the same ones.
DRAW_SEED = 25
DRAW_COUNT = 40

# The file states of fake_machine.hpp.
PRESENT, MISSING, FOLDER, READ_ONLY, NO_ACCESS = range(5)

# What the differential's header-only server answers.
SERVER_ANSWER = b"HTTP/1.0 200 OK\r\n\r\n"
# The winamp stand-in of the differential, found on the PATH here.
WINAMP = b"winamp"


def field(data):
    """A text field as FuzzedDataProvider reads it: a backslash doubled, and a backslash with
    another byte after it to end the field."""
    return data.replace(b"\\", b"\\\\") + b"\\\n"


def choices(*values):
    """Choice bytes as FuzzedDataProvider takes them from the input's end: the first value
    from the last byte. A value is (number, byte count); a number of several bytes is taken
    with its most significant byte first, so it is written little-endian."""
    data = b""
    for number, count in reversed(values):
        data += number.to_bytes(count, "little")
    return data


def mode_of(case, name):
    return case.get("modes", {}).get(name)


def read_only(case, name):
    """True when the mode of a file or folder lets nobody write it."""
    mode = mode_of(case, name)
    return mode is not None and mode & 0o222 == 0


def state_of(case, name):
    """The file state of a file of the case's folder."""
    files = case["files"]
    if name not in files:
        return MISSING
    if files[name] is None:
        return FOLDER
    if mode_of(case, name) == 0:
        return NO_ACCESS
    if read_only(case, name):
        return READ_ONLY
    return PRESENT


def bytes_of(case, name):
    data = case["files"].get(name)
    return b"" if data is None else data.replace(b"@winamp", WINAMP)


def showstop_seed(case):
    folder_bits = state_of(case, "match.tmp") | state_of(case, "../zol.cnf") << 3
    if case.get("locked_root") or read_only(case, ".."):
        folder_bits |= 0x40  # the folder above is read-only
    # The differential's stand-in players are found, and so is aplay; the sound's file when the
    # folder holds it.
    desktop_bits = 0x10 | 0x20
    if case["tail"] in case["files"]:
        desktop_bits |= 0x40
    if read_only(case, "."):
        desktop_bits |= 0x08
    noon_ms = 12 * 3600 * 1000
    return (field(case["tail"].encode("latin-1")) + field(bytes_of(case, "match.tmp")) +
            field(bytes_of(case, "../zol.cnf")) + field(b"") +
            choices((folder_bits, 1), (desktop_bits, 1), (80 - 1, 1), (25 - 1, 1),
                    (noon_ms, 4)))


def job_lines(data):
    """The job file's first two lines as the fetcher reads them (a line ends at CR)."""
    lines = data.split(b"\r")
    lines = [line[1:] if i > 0 and line.startswith(b"\n") else line
             for i, line in enumerate(lines)]
    return (lines + [b"", b""])[:2]


def webfetch_seed(case):
    job = bytes_of(case, "webfetch.dat")
    url, output = job_lines(job)
    others = [name for name in case["files"] if name != "webfetch.dat"]
    other = others[0] if others else output.decode("latin-1")
    # The host of the URL is the server's name, but for a name that must not be found.
    host = url.split(b"//", 1)[-1].split(b"/", 1)[0]
    server = b"localhost" if host.endswith(b".invalid") else host
    folder_bits = state_of(case, "webfetch.dat") | state_of(case, other) << 3
    if case.get("loopback"):
        folder_bits |= 0x40  # the machine's address is 127.0.0.1
    net_bits = 0x04 if read_only(case, ".") else 0
    return (field(job) + field(other.encode("latin-1")) + field(bytes_of(case, other)) +
            field(server) + field(b"") + SERVER_ANSWER + choices((folder_bits, 1), (net_bits, 1)))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    for program, cases, seed in (("showstop", SHOWSTOP_CASES, showstop_seed),
                                 ("webfetch", WEBFETCH_CASES, webfetch_seed)):
        folder = os.path.join(out, program + "_flow")
        os.makedirs(folder, exist_ok=True)
        for case in cases + draw(program, DRAW_SEED, DRAW_COUNT, False):
            with open(os.path.join(folder, case["name"]), "wb") as f:
                f.write(seed(case))


if __name__ == "__main__":
    main()
