# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Job folders drawn at random for the differential test, in the shape of its table's rows
(jobcheck_differential.py): a name, for showstop the command tail, the files (relative to the
job folder; None: a folder; "..\\zol.cnf" lies beside it), their modes, and the flags.

What is drawn: the file kind in the tail and its letter case; the settings file absent, empty,
a folder, without the entry, with an empty value, with the entry several times, with LF line
ends, unreadable or impossible to make; the job file absent, empty, a folder, unreadable,
read-only, short, with odd number lines, with LF line ends, with text of many widths; for
webfetch URLs of every shape, output names that are plain, replaced, in a missing folder, in a
"folder" that is a file, read-only, empty or unusable, and a machine on loopback alone or with
a network address.

A draw depends on its seed and on the build: the Windows build under Wine runs as root (no
permission bits, no stand-in players) and keeps each player's command one that holds "mplayer"
(a window wait of 20 s each would not fit a short draw)."""

import random

CRLF = b"\r\n"

# The byte that ends a file's data.
CTRL_Z = b"\x1a"


def lines_of(lines, end=CRLF):
    return b"".join(line + end for line in lines)


def pick(rng, *choices):
    return choices[rng.randrange(len(choices))]


def chance(rng, p):
    return rng.random() < p


# ---------------------------------------------------------------- showstop

NAMES = (b"intro", b"my song", b"clip", b"talk-2", b"Movie", b"a.b")
EXTENSIONS = (b".wav", b".WAV", b".Wav", b".ra", b".RA", b".rm", b".Rm", b".swf", b".SWF",
              b".mp3", b".MP3", b".mP3", b".avi", b".AVI", b".mpg", b".txt", b"", b".rmvb",
              b".ram", b".mp3.wav", b".avi.mp3", b".mp3.avi", b".wav.rm", b".rm", b".mp3",
              b".ra", b".mp3")
SETTINGS_KEYS = (b"RealPlayerPath", b"WinAmpPath")

# Numbers as a host may write them, and as it should not: each reads as some value. With a
# delay scale that is not 0 the pauses must stay short: a small pause per character only (a
# large one wraps the product of 32 bits, and a negative scale then makes a long pause).
SMALL_CHAR_PAUSES = (b"0", b"1", b"3", b"12", b"2.5", b"3.5", b" 4", b"\t2", b"+7", b"-3",
                     b"&H10", b"&O17", b"&B101", b"1e2", b"2D1", b"abc", b"", b"5 units",
                     b"1.5.5", b".5", b"&H")
CHAR_PAUSES = SMALL_CHAR_PAUSES + (b"&hffff", b"99999999999", b"-2147483649", b"1e300")
ZERO_DELAY_SCALES = (b"0", b"", b" 0", b"0.0", b"abc", b"&H0", b"-0")
SMALL_DELAY_SCALES = (b"-1", b"-0.5", b"0.00001", b"1e-5", b"0.0001", b"&B1")

WORDS = (b"Hello", b"world-wide", b"web", b"a", b"-", b"", b"intro", b"x" * 30, b"long-word",
         b"\x82t\x82", b"s", b"S")


def text_line(rng):
    """One text line: words, or a line of an exact width around the console's 80 columns."""
    if chance(rng, 0.25):
        return b"w" * pick(rng, 0, 1, 79, 80, 81, 159, 160, 161, 250)
    words = [pick(rng, *WORDS) for _ in range(rng.randrange(0, 12))]
    line = b" ".join(words)
    if chance(rng, 0.1):
        line = b"  " + line + b" "
    return line


def job_text(rng):
    count = pick(rng, 0, 1, 1, 2, 3, 5, 8, 24, 25, 30)
    return [text_line(rng) for _ in range(count)]


def showstop_job_file(rng, row, unprivileged):
    """match.tmp: its bytes, None for a folder, or missing; its mode."""
    shape = pick(rng, "text", "text", "text", "text", "missing", "empty", "folder", "one line",
                 "two lines", "lf ends", "ctrl-z", *(("unreadable", "read-only") if unprivileged
                                                      else ()))
    if chance(rng, 0.5):
        first, second = pick(rng, *CHAR_PAUSES), pick(rng, *ZERO_DELAY_SCALES)
    else:
        first, second = pick(rng, *SMALL_CHAR_PAUSES), pick(rng, *SMALL_DELAY_SCALES)
    text = job_text(rng)
    if shape == "missing":
        return
    if shape == "folder":
        row["files"]["match.tmp"] = None
        return
    if shape == "empty":
        data = b""
    elif shape == "one line":
        data = lines_of([first]) if chance(rng, 0.7) else first
    elif shape == "two lines":
        data = lines_of([first, second])
    elif shape == "lf ends":
        data = lines_of([first, second] + text, b"\n")
    elif shape == "ctrl-z":
        lines = [first, second] + text
        cut = rng.randrange(0, len(lines) + 1)
        data = lines_of(lines[:cut]) + CTRL_Z + lines_of(lines[cut:])
    else:
        data = lines_of([first, second] + text)
        if chance(rng, 0.15):
            data = data[:-2]  # the last line without its line end
    row["files"]["match.tmp"] = data
    if shape == "unreadable":
        row["modes"]["match.tmp"] = 0
    elif shape == "read-only":
        row["modes"]["match.tmp"] = 0o444
    elif unprivileged:
        row["modes"]["match.tmp"] = 0o666  # the user nobody may rewrite it


def player_value(rng, wine, near=False):
    """A player's command as a settings value. Linux: the stand-in by its path ("@winamp"), by
    its name on the PATH, with switches, a name that is no program, a stand-in that may lie in
    the job folder ("realplay", mostly, when `near`); Windows: commands that hold "mplayer", so
    that no window wait runs."""
    if wine:
        return pick(rng, b"C:\\nosuch\\mplayer.exe", b"mplayer /play", b"nosuch mplayer",
                    b"\"C:\\no such\\mplayer.exe\" /x", b"mplayer")
    if near and chance(rng, 0.6):
        return pick(rng, b"realplay", b"realplay /x", b"./realplay")
    return pick(rng, b"@winamp", b"@winamp /play", b"winamp", b"winamp --quiet", b"mplayer -q",
                b"nosuch-player", b"/no/such/realplay", b"\"@winamp\" /x", b"WINAMP",
                b"realplay", b"realplay /x", b"./realplay")


def settings_file(rng, row, key, wine, unprivileged, near):
    """..\\zol.cnf for the key of the tail's kind (or the other key)."""
    shapes = ["missing", "empty", "entry", "entry", "entry", "entry", "entry", "no entry",
              "empty value",
              "several", "lf ends", "spaces", "folder", "ctrl-z"]
    if unprivileged:
        shapes += ["unreadable", "cannot be made"]
    shape = pick(rng, *shapes)
    if chance(rng, 0.2):
        key = pick(rng, *SETTINGS_KEYS)
    spelled = pick(rng, key, key.lower(), key.upper())
    value = player_value(rng, wine, near)
    other = b"Other=1"
    if shape == "missing":
        return
    if shape == "cannot be made":
        row["modes"][".."] = 0o555
        return
    if shape == "folder":
        row["files"]["../zol.cnf"] = None
        return
    data = {
        "empty": b"",
        "entry": lines_of([other, spelled + b"=" + value]),
        "unreadable": lines_of([spelled + b"=" + value]),
        "no entry": lines_of([other, spelled + b" =" + value, b"; " + spelled + b"=" + value]),
        "empty value": lines_of([spelled + b"=", spelled + b"=" + value]),
        "several": lines_of([spelled + b"=" + value, key + b"=" + player_value(rng, wine)]),
        "lf ends": lines_of([spelled + b"=" + value, other], b"\n"),
        "spaces": lines_of([b"  " + spelled + b"=" + pick(rng, b"", b" ") + value + b"  "]),
        "ctrl-z": lines_of([other]) + CTRL_Z + lines_of([spelled + b"=" + value]),
    }[shape]
    row["files"]["../zol.cnf"] = data
    if shape == "unreadable":
        row["modes"]["../zol.cnf"] = 0


def draw_showstop(rng, index, wine):
    """One showstop job folder, as a row of the table."""
    unprivileged = not wine and chance(rng, 0.25)
    row = dict(name="drawn_showstop_%d" % index, files={}, modes={})
    name = pick(rng, *NAMES)
    if wine:
        name = name.replace(b" ", b"_")  # the shell of the console pane splits at spaces
    extension = pick(rng, *EXTENSIONS)
    tail = name + extension
    if chance(rng, 0.1):
        tail = extension + name  # the extension anywhere in the tail
    row["tail"] = tail.decode("latin-1")
    low = tail.lower()
    key = b""
    if b".wav" in low:
        key = b""
    elif any(e in low for e in (b".ra", b".rm", b".swf")):
        key = SETTINGS_KEYS[0]
    elif b".mp3" in low:
        key = SETTINGS_KEYS[1]
    # Settings files are drawn for every kind: only the two player kinds may look at them.
    near = not wine and chance(rng, 0.3)
    settings_file(rng, row, key or pick(rng, *SETTINGS_KEYS), wine, unprivileged, near)
    showstop_job_file(rng, row, unprivileged)
    if unprivileged:
        row["unprivileged"] = True
        if chance(rng, 0.15):
            row["modes"]["."] = 0o555  # a job folder the user may not write
    if not wine:
        # A player in the job folder, found through an empty entry of the PATH, or not.
        if near:
            row["stand_ins"] = ["realplay"]
        if chance(rng, 0.5):
            row["path_empty_entry"] = True
    if not row["modes"]:
        del row["modes"]
    return row


# ---------------------------------------------------------------- webfetch

SCHEMES = (b"http://", b"HTTP://", b"https://", b"ftp://", b"http:", b"http:/", b"", b"//",
           b"xx", b"http:\\\\")
HOSTS = (b"localhost", b"LOCALHOST", b"Localhost", b"127.0.0.1", b"diffvm", b"no-such-host.invalid",
         b"", b"localhost:8080", b"localhost:80", b"127.0.0.1:80", b"local host")
PATHS = (b"", b"/", b"/x", b"/index.html", b"/a b", b"/localhost", b"/x?q=1&r=2", b"/x ",
         b"/%20", b"/dir/page.html", b"/\x82", b"/x\x00y")


def url(rng):
    if chance(rng, 0.05):
        return pick(rng, b"", b" ", b"localhost", b"http://", b":", b"/", b"x:y")
    path = pick(rng, *PATHS)
    if chance(rng, 0.05):
        path = b"/" + b"p" * pick(rng, 4070, 4075, 4076, 4077, 5000)
    return pick(rng, *SCHEMES) + pick(rng, *HOSTS) + path


def output_name(rng, row, wine, unprivileged):
    """The output file's name, with what lies in its place."""
    shape = pick(rng, "plain", "plain", "replaced", "missing folder", "a folder", "in a folder",
                 "under a file", "empty", "wildcard", "long", "spaces", "the job file",
                 "parent", *(("read-only",) if unprivileged else ()))
    if shape == "plain":
        return pick(rng, b"page.html", b"OUT.HTM", b"x")
    if shape == "replaced":
        row["files"]["out.html"] = pick(rng, b"old", b"", b"old\r\nlines\r\n")
        return b"out.html"
    if shape == "missing folder":
        return b"missing\\out.html"
    if shape == "a folder":
        row["files"]["pages"] = None
        return b"pages"
    if shape == "in a folder":
        row["files"]["pages"] = None
        return pick(rng, b"pages\\out.html", b"pages/out.html")
    if shape == "under a file":
        row["files"]["file.txt"] = b"a file"
        return b"file.txt\\out.html"
    if shape == "empty":
        return b""
    if shape == "wildcard":
        return pick(rng, b"*.html", b"out?.html", b"*")
    if shape == "long":
        return b"n" * pick(rng, 255, 256, 300)
    if shape == "spaces":
        return pick(rng, b"a page.html", b" lead.html", b"trail.html ")
    if shape == "the job file":
        return b"webfetch.dat"
    if shape == "parent":
        return b"..\\up.html"
    row["files"]["out.html"] = b"read-only"
    row["modes"]["out.html"] = 0o444
    return b"out.html"


def draw_webfetch(rng, index, wine):
    """One webfetch job folder, as a row of the table."""
    unprivileged = not wine and chance(rng, 0.2)
    row = dict(name="drawn_webfetch_%d" % index, files={}, modes={},
               loopback=chance(rng, 0.5))
    job = [url(rng), output_name(rng, row, wine, unprivileged)]
    shape = pick(rng, "two lines", "two lines", "two lines", "missing", "empty", "folder",
                 "one line", "more lines", "lf ends", "ctrl-z", "no last line end",
                 *(("unreadable", "read-only", "read-only folder") if unprivileged else ()))
    data = lines_of(job)
    if shape == "missing" or shape == "read-only folder":
        data = None
        if shape == "read-only folder":
            row["modes"]["."] = 0o555
    elif shape == "folder":
        row["files"]["webfetch.dat"] = None
        data = None
    elif shape == "empty":
        data = b""
    elif shape == "one line":
        data = lines_of(job[:1])
    elif shape == "more lines":
        data = lines_of(job + [b"third", b"http://localhost/fourth"])
    elif shape == "lf ends":
        data = lines_of(job, b"\n")
    elif shape == "ctrl-z":
        data = lines_of(job[:1]) + CTRL_Z + lines_of(job[1:])
    elif shape == "no last line end":
        data = lines_of(job)[:-2]
    if data is not None:
        row["files"]["webfetch.dat"] = data
    if shape == "unreadable":
        row["modes"]["webfetch.dat"] = 0
    elif shape == "read-only":
        row["modes"]["webfetch.dat"] = 0o444
    elif unprivileged and data is not None:
        row["modes"]["webfetch.dat"] = 0o666  # the user nobody may rewrite it
    if unprivileged:
        row["unprivileged"] = True
        if "out.html" in row["files"] and "out.html" not in row["modes"]:
            row["modes"]["out.html"] = 0o666
    if not row["modes"]:
        del row["modes"]
    return row


def draw(program, seed, count, wine):
    """`count` job folders for the program from the seed."""
    rng = random.Random(seed)
    one = draw_showstop if program == "showstop" else draw_webfetch
    return [one(rng, index, wine) for index in range(count)]
