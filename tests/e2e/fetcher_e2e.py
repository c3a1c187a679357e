#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""End-to-end runs of webfetch against real HTTP servers on loopback.

Each scenario runs in a network, UTS and mount namespace of its own (the script re-starts
itself under `unshare -n -u -m`), so that port 80, the host name and /etc/hosts are the test's
own and nothing leaves the machine. With --wine the Windows build runs under Wine, on a
copy-on-write view of the Wine prefix, so that a wineserver of the namespace's own serves it.

    fetcher_e2e.py --program build/host/bin/webfetch SCENARIO
    fetcher_e2e.py --program build/win32/bin/webfetch.exe --wine SCENARIO
"""

import argparse
import os
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import (BOUND, Failure, Fetcher, LoopbackServer, in_own_namespaces,  # noqa: E402
                         overlay_wine_prefix, remove_scratch, require, require_equal, run,
                         run_scenario)


# ---------------------------------------------------------------- the namespace


def set_up_namespace(host_name, documentation_address=None, hosts_file=None):
    """Loopback up, the host name set, optionally a second interface and a hosts file.

    With loopback alone Wine looks the own name up in the hosts file (it takes interface
    addresses only when a network adapter exists), so loopback-only runs use the name
    "localhost", which resolves to 127.0.0.1 either way."""
    run("ip", "link", "set", "lo", "up")
    run("hostname", host_name)
    if documentation_address:
        # A second interface that holds a documentation address; nothing is ever sent to it.
        run("ip", "link", "add", "fv0", "type", "veth", "peer", "name", "fv1")
        run("ip", "addr", "add", documentation_address + "/24", "dev", "fv0")
        run("ip", "link", "set", "fv0", "up")
        run("ip", "link", "set", "fv1", "up")
    if hosts_file is not None:
        run("mount", "--bind", hosts_file, "/etc/hosts")


# ---------------------------------------------------------------- running webfetch


def wine_environment(scratch):
    """The environment of Wine runs on a copy-on-write view of the Wine prefix, with a persistent
    wineserver of this namespace and Wine's services already running: each run then starts in a
    fraction of a second, and no service started by a run holds on to the run's output pipes."""
    env = dict(os.environ)
    env["WINEPREFIX"] = overlay_wine_prefix(scratch)
    env.setdefault("WINEDEBUG", "-all")
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    quiet = {"env": env, "stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
             "stderr": subprocess.DEVNULL}
    subprocess.run(["wineserver", "-p"], **quiet)
    subprocess.run(["wine", "cmd", "/c", "exit"], timeout=120, **quiet)
    return env


def stop_wine(env):
    subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, stderr=subprocess.DEVNULL)


# ---------------------------------------------------------------- servers


def wait_for_port(port=80, host="127.0.0.1", seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            with socket.create_connection((host, port), timeout=1):
                return
        except OSError:
            time.sleep(0.05)
    raise Failure("no server came up on %s:%d" % (host, port))


class Process:
    def __init__(self, command, **options):
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, **options)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def python_server(root):
    server = Process([sys.executable, "-m", "http.server", "80", "--bind", "127.0.0.1",
                      "--directory", root])
    wait_for_port()
    return server


def nginx_server(root, scratch):
    conf = os.path.join(scratch, "nginx.conf")
    with open(conf, "w") as f:
        f.write("""
daemon off;
master_process off;
pid %(s)s/nginx.pid;
error_log %(s)s/nginx-error.log;
events { worker_connections 16; }
http {
  access_log off;
  client_body_temp_path %(s)s/body;
  proxy_temp_path %(s)s/proxy;
  fastcgi_temp_path %(s)s/fastcgi;
  uwsgi_temp_path %(s)s/uwsgi;
  scgi_temp_path %(s)s/scgi;
  server {
    listen 127.0.0.1:80;
    root %(r)s;
  }
}
""" % {"s": scratch, "r": root})
    server = Process(["nginx", "-p", scratch, "-e", os.path.join(scratch, "nginx-error.log"),
                      "-c", conf])
    wait_for_port()
    return server


class ScriptedServer(LoopbackServer):
    """Answers each connection by a script of its own: a list of (bytes, pause in seconds) to
    send, then "close" or "hold" (keep the connection open until the server stops)."""

    def __init__(self):
        self.scripts = []
        self.requests = []
        super().__init__(backlog=8)

    def expect(self, pieces, end="close"):
        self.scripts.append((pieces, end))

    def serve(self, connection, request):
        pieces, end = self.scripts.pop(0) if self.scripts else ([], "close")
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.requests.append(request)
        try:
            for data, pause in pieces:
                connection.sendall(data)
                if pause:
                    time.sleep(pause)
        finally:
            if end != "hold":
                connection.close()


# ---------------------------------------------------------------- served files


def make_site(root):
    files = {
        "small.txt": b"A small text file.\r\nSecond line.\n",
        "zeros.bin": bytes([0, 0, 1, 0, 255, 0, 13, 10, 13, 10, 0]) * 700 + b"\0",
        "large.bin": bytes((i * 7919 + i // 4093) % 256 for i in range(3 * 512 * 1024)),
    }
    os.makedirs(root)
    for name, data in files.items():
        with open(os.path.join(root, name), "wb") as f:
            f.write(data)
    return files


# ---------------------------------------------------------------- scenarios


def scenario_python_server(fetcher, scratch):
    set_up_namespace("localhost")
    site = make_site(os.path.join(scratch, "site"))
    server = python_server(os.path.join(scratch, "site"))
    try:
        for name, data in site.items():
            require_equal(fetcher.fetch_into("http://localhost/" + name, "got-" + name), data, name)
        # Python's server answers a missing file with "HTTP/1.0 404 File not found".
        require_equal(fetcher.fetch_into("http://localhost/missing.txt", "missing.txt"), b"",
                      "404 of HTTP/1.0")
        require(fetcher.exists("missing.txt"), "the 404 leaves an (empty) output file")
        require_equal(fetcher.read("webfetch.dat"), b"127.0.0.1\r\n", "job file")
    finally:
        server.stop()


def scenario_nginx(fetcher, scratch):
    set_up_namespace("localhost")
    site = make_site(os.path.join(scratch, "site"))
    server = nginx_server(os.path.join(scratch, "site"), scratch)
    try:
        require_equal(fetcher.fetch_into("http://localhost/small.txt", "small.txt"),
                      site["small.txt"], "file from nginx")
        require_equal(fetcher.fetch_into("http://localhost/large.bin", "large.bin"),
                      site["large.bin"], "large file from nginx")
        # nginx answers HTTP/1.1 even to an HTTP/1.0 request.
        require_equal(fetcher.fetch_into("http://localhost/none.html", "none.html"), b"",
                      "404 of HTTP/1.1")
    finally:
        server.stop()


def scenario_scripted(fetcher, scratch):
    set_up_namespace("localhost")
    server = ScriptedServer()
    try:
        # The header cut into one-byte receives; the body follows at once.
        header = b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n"
        body = b"body after a slow header\r\n\0and a zero byte"
        server.expect([(header[i:i + 1], 0.01) for i in range(len(header))] + [(body, 0)])
        require_equal(fetcher.fetch_into("http://localhost/slow", "slow.txt"), body,
                      "header in one-byte receives")
        require_equal(server.requests[-1], b"GET /slow HTTP/1.0\r\n\r\n", "request bytes")

        # An answer longer than the bound, in pieces that do not fall on 4096-byte steps: cut at
        # the bound. Then one of exactly the bound: stored whole.
        header = b"HTTP/1.0 200 OK\r\n\r\n"
        answer = header + bytes((i * 31 + 7) % 256 for i in range(BOUND + 20000 - len(header)))
        server.expect([(answer[i:i + 1000], 0) for i in range(0, len(answer), 1000)])
        require_equal(fetcher.fetch_into("http://localhost/long", "long.bin"),
                      answer[len(header):BOUND], "answer over the bound")
        server.expect([(answer[:BOUND], 0)])
        require_equal(fetcher.fetch_into("http://localhost/exact", "exact.bin"),
                      answer[len(header):BOUND], "answer of exactly the bound")

        # A peer that closes without a byte: the output file is there and empty.
        server.expect([])
        require_equal(fetcher.fetch_into("http://localhost/nothing", "nothing.txt"), b"",
                      "peer that closes at once")
        require_equal(server.requests[-1], b"GET /nothing HTTP/1.0\r\n\r\n", "request bytes")
    finally:
        server.stop()


def scenario_silent_peer(fetcher, scratch):
    set_up_namespace("localhost")
    server = ScriptedServer()
    try:
        # Part of the body, then silence with the connection open: after the receive time-out
        # the fetch ends and keeps what arrived.
        server.expect([(b"HTTP/1.0 200 OK\r\n\r\nwhat arrived", 0)], end="hold")
        require_equal(fetcher.fetch_into("http://localhost/silent", "silent.txt"),
                      b"what arrived", "peer that stops sending")
        require(fetcher.last_seconds >= 29, "the fetch waited for the receive time-out")
    finally:
        server.stop()


def scenario_own_address(fetcher, scratch):
    # The hosts file maps the own name to a loopback address, as Debian's does; the machine's
    # address is still that of its interface.
    hosts = os.path.join(scratch, "hosts")
    with open(hosts, "w") as f:
        f.write("127.0.0.1 localhost\n127.0.1.1 fetchbox\n")
    set_up_namespace("fetchbox", documentation_address="192.0.2.77", hosts_file=hosts)
    site = make_site(os.path.join(scratch, "site"))
    server = python_server(os.path.join(scratch, "site"))
    try:
        # With a network address the fetch runs whatever the URL holds.
        require_equal(fetcher.fetch_into("http://127.0.0.1/small.txt", "small.txt"),
                      site["small.txt"], "fetch with a network address")
        require_equal(fetcher.read("webfetch.dat"), b"192.0.2.77\r\n", "job file")
    finally:
        server.stop()


def scenario_loopback_only(fetcher, scratch):
    set_up_namespace("localhost")
    site = make_site(os.path.join(scratch, "site"))
    server = python_server(os.path.join(scratch, "site"))
    try:
        # A URL without "localhost": nothing fetched, the output file untouched.
        fetcher.job("http://127.0.0.1/small.txt", "small.txt")
        fetcher.write("small.txt", b"untouched")
        os.utime(fetcher.path("small.txt"), (1000000000, 1000000000))
        fetcher.fetch()
        require_equal(fetcher.read("small.txt"), b"untouched", "output file")
        require_equal(os.stat(fetcher.path("small.txt")).st_mtime, 1000000000, "output file time")
        require_equal(fetcher.read("webfetch.dat"), b"127.0.0.1\r\n", "job file")
        # Letter case counts.
        fetcher.job("http://LOCALHOST/small.txt", "small.txt")
        fetcher.fetch()
        require_equal(fetcher.read("small.txt"), b"untouched", "output file after LOCALHOST")
        # With "localhost" in the URL the fetch runs.
        require_equal(fetcher.fetch_into("http://localhost/small.txt", "small.txt"),
                      site["small.txt"], "fetch with localhost")
        require_equal(fetcher.read("webfetch.dat"), b"127.0.0.1\r\n", "job file")
    finally:
        server.stop()


def scenario_failures(fetcher, scratch):
    set_up_namespace("fetchbox", documentation_address="192.0.2.77")
    kept = b"what the output file held before\r\n"
    # A host that does not resolve, and a port with nothing listening.
    for url in ("http://no-such-host.invalid/x", "http://127.0.0.1/x"):
        require_equal(fetcher.fetch_into(url, "out.txt", old=kept), kept, url)
        require_equal(fetcher.read("webfetch.dat"), b"192.0.2.77\r\n", "job file")


def scenario_missing_job(fetcher, scratch):
    set_up_namespace("localhost")
    require(not fetcher.exists("webfetch.dat"), "no job file at the start")
    fetcher.fetch()
    require_equal(fetcher.read("webfetch.dat"), b"127.0.0.1\r\n", "job file made by the run")
    require_equal(sorted(os.listdir(fetcher.folder)), ["webfetch.dat"], "files in the folder")


SCENARIOS = {name[len("scenario_"):]: function
             for name, function in globals().items() if name.startswith("scenario_")}


def inside(args):
    scratch = tempfile.mkdtemp(prefix="fetcher-e2e-")
    env = wine_environment(scratch) if args.wine else dict(os.environ)
    fetcher = Fetcher(args.program, args.wine, os.path.join(scratch, "work"), env)

    def scenario():
        try:
            SCENARIOS[args.scenario](fetcher, scratch)
        finally:
            if args.wine:
                stop_wine(env)
            remove_scratch(scratch)
    return run_scenario(args.scenario, scenario)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    return in_own_namespaces(["-n", "-u", "-m"], [], lambda: inside(args),
                             why=" for a network namespace")


if __name__ == "__main__":
    sys.exit(main())
