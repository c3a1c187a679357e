"""Pieces shared by the end-to-end test scripts: checks that fail with a readable message,
commands that must succeed, a loopback peer's reading of an HTTP request, and a Wine prefix of
a test's own."""

import os
import subprocess


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def show(value):
    if isinstance(value, bytes) and len(value) > 120:
        return "%d bytes %r...%r" % (len(value), value[:50], value[-30:])
    return repr(value)


def check_equal(actual, expected, what):
    if actual != expected:
        raise Failure("%s: got %s, expected %s" % (what, show(actual), show(expected)))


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


def wine_prefix_base():
    return os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine-showstop"))


def complete_wine_prefix():
    """The shared Wine prefix, checked to be complete: its registry is on disk (a prefix still
    being made has none yet, and a view of it would be half a prefix)."""
    base = wine_prefix_base()
    check(os.path.isfile(os.path.join(base, "system.reg")),
          "no complete Wine prefix at %s (source scripts/wine-env.sh)" % base)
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
