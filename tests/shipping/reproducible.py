# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Two builds of one commit give the same shipped programs: builds the shipped programs a second
time, from a copy of the sources in another folder and into another build folder, a few seconds
after the tree's own install, and compares the bytes with the tree's shipped programs. The
second install is given SOURCE_DATE_EPOCH (the copy has no git history); the tree's own install
took it from the commit. For Windows programs the COFF time stamp must also be the commit time.
The commit that jobcheck --version tells is given to the second build as the tree's own build
wrote it down (COMMIT_FILE), since the copy has no git history to take it from.

    reproducible.py --source SRC --shipped DIR --build-type TYPE [--toolchain FILE]
                    --commit-file COMMIT_FILE --targets TARGET... --files FILE..."""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

FEWEST_SECONDS_APART = 2


def run(command, **kwargs):
    print("+ " + " ".join(command), flush=True)
    subprocess.run(command, check=True, stdin=subprocess.DEVNULL, **kwargs)


def commit_time(source):
    output = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct", "HEAD"],
                            check=True, capture_output=True, text=True).stdout
    return int(output.strip())


def copy_sources(source, destination):
    """The files git knows of or would add (tracked, and new ones not ignored), as they are now."""
    listing = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], check=True, capture_output=True).stdout
    for name in listing.decode().split("\0"):
        if not name or not os.path.isfile(os.path.join(source, name)):
            continue
        target = os.path.join(destination, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(os.path.join(source, name), target)


def coff_time_stamp(data):
    if data[:2] != b"MZ":
        return None
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        return None
    return struct.unpack_from("<I", data, pe + 8)[0]


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--build-type", required=True)
    parser.add_argument("--toolchain", default="", help="relative to the sources")
    parser.add_argument("--commit-file", required=True)
    parser.add_argument("--targets", nargs="+", required=True)
    parser.add_argument("--files", nargs="+", required=True)
    args = parser.parse_args()
    epoch = commit_time(args.source)
    first_install = max(os.path.getmtime(os.path.join(args.shipped, name)) for name in args.files)

    with tempfile.TemporaryDirectory(prefix="second-build-") as folder:
        source = os.path.join(folder, "sources")
        tree = os.path.join(folder, "tree")
        shipped = os.path.join(folder, "shipped")
        copy_sources(args.source, source)
        configure = ["cmake", "-S", source, "-B", tree, "-G", "Ninja",
                     "-DCMAKE_BUILD_TYPE=" + args.build_type, "-DBUILD_TESTING=OFF",
                     "-DBUILD_COMMIT=" + open(args.commit_file).read()]
        if args.toolchain:
            configure.append("-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(source, args.toolchain))
        run(configure, stdout=subprocess.DEVNULL)
        run(["cmake", "--build", tree, "-j", "4", "--target"] + args.targets, stdout=subprocess.DEVNULL)
        # A stamp of the hour would differ from the first install's.
        while time.time() < first_install + FEWEST_SECONDS_APART:
            time.sleep(0.2)
        run(["cmake", "--install", tree, "--strip", "--prefix", shipped],
            env=dict(os.environ, SOURCE_DATE_EPOCH=str(epoch)), stdout=subprocess.DEVNULL)

        failures = []
        for name in args.files:
            with open(os.path.join(args.shipped, name), "rb") as f:
                first = f.read()
            with open(os.path.join(shipped, name), "rb") as f:
                second = f.read()
            stamps = (coff_time_stamp(first), coff_time_stamp(second))
            if first == second:
                print("%s: %d bytes, the same in both builds" % (name, len(first))
                      + ("" if stamps[0] is None else ", time stamp %d" % stamps[0]))
            else:
                failures.append("%s: the builds differ (%d and %d bytes, first at byte %d; time "
                                "stamps %s)" % (name, len(first), len(second),
                                                first_difference(first, second), stamps))
            if stamps[0] is not None and stamps[0] != epoch:
                failures.append("%s: time stamp %d, not the commit time %d" % (name, stamps[0], epoch))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
