"""A release archive stands alone: one folder of the archive's name holding the shipped programs,
README.txt (the version in it), REFERENCE.txt (docs/reference.md), LICENSE.txt (LICENSE) and
CHANGELOG.txt (CHANGELOG.md), each text with the line ends of its platform (CR LF in the Windows
zip, LF in the Linux tar.gz) and otherwise the source's bytes, the programs the shipped bytes;
every member with the commit's time, no owner, mode 0755 for programs and 0644 for texts.

    release_archive.py make  --kind K --source SRC --shipped DIR --version V --programs P...
        makes the archive twice with scripts/archive.sh, seconds apart, and wants the same bytes
        and the contents above (a release check of each tree);
    release_archive.py check --kind K --source SRC --shipped DIR --version V --programs P...
                             --archive FILE
        checks an archive made already (scripts/release.sh, on dist/)."""

import argparse
import calendar
import os
import subprocess
import sys
import tarfile
import tempfile
import time
import zipfile

# Member of the archive: (source in the repository, with the version put in).
TEXTS = {
    "README.txt": ("docs/user-readme.txt", True),
    "REFERENCE.txt": ("docs/reference.md", False),
    "LICENSE.txt": ("LICENSE", False),
    "CHANGELOG.txt": ("CHANGELOG.md", False),
}
SECONDS_APART = 2


def archive_name(kind, version):
    return "showstop-webfetch-%s-%s" % (version, "windows" if kind == "windows" else "linux-x86_64")


def archive_file(kind, version):
    return archive_name(kind, version) + (".zip" if kind == "windows" else ".tar.gz")


def commit_time(source):
    out = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct", "HEAD"],
                         check=True, capture_output=True, text=True).stdout
    return int(out.strip())


def members(path, kind):
    """[(name, mode, time, owner, bytes)] in the archive's order; owner is None in a zip."""
    result = []
    if kind == "windows":
        with zipfile.ZipFile(path) as archive:
            for info in archive.infolist():
                # A zip's time is the time of day, in UTC as archive.sh makes it.
                stamp = calendar.timegm(info.date_time + (0, 0, 0))
                result.append((info.filename, info.external_attr >> 16 & 0o7777, stamp,
                               ("extra fields %r" % info.extra) if info.extra else None,
                               archive.read(info)))
    else:
        with tarfile.open(path, "r:gz") as archive:
            for info in archive.getmembers():
                data = archive.extractfile(info).read() if info.isfile() else None
                owner = None
                if (info.uid, info.gid, info.uname, info.gname) != (0, 0, "", ""):
                    owner = "%d:%d %s:%s" % (info.uid, info.gid, info.uname, info.gname)
                result.append((info.name + ("/" if info.isdir() else ""), info.mode,
                               int(info.mtime), owner, data))
    return result


def line_ends_problem(data, kind):
    """What is wrong with the text's line ends, or None."""
    if not data.endswith(b"\n"):
        return "it does not end with a line end"
    if kind == "windows":
        lines = data.split(b"\r\n")
        if any(b"\n" in line or b"\r" in line for line in lines):
            return "a line end is not CR LF"
    elif b"\r" in data:
        return "it holds a CR"
    return None


def expected_text(source, member, version, kind):
    name, with_version = TEXTS[member]
    with open(os.path.join(source, name), "rb") as f:
        data = f.read().replace(b"\r\n", b"\n")
    if with_version:
        data = data.replace(b"@VERSION@", version.encode())
    return data.replace(b"\n", b"\r\n") if kind == "windows" else data


def check(path, args, epoch):
    failures = []
    folder = archive_name(args.kind, args.version)
    found = members(path, args.kind)
    names = [name for name, _, _, _, _ in found]
    wanted = sorted(args.programs + list(TEXTS))
    files = [name[len(folder) + 1:] for name in names if name.startswith(folder + "/") and
             not name.endswith("/")]
    if args.kind == "linux":
        if not names or names[0] != folder + "/":
            failures.append("the archive does not start with its folder %s/: %r" % (folder, names))
    if sorted(files) != wanted or len(names) != len(wanted) + (args.kind == "linux"):
        failures.append("members %r, not the folder %s/ holding %r" % (names, folder, wanted))
    if names != sorted(names):
        failures.append("members not in sorted order: %r" % names)
    # A zip holds even seconds: zip rounds up.
    wanted_time = (epoch + 1) & ~1 if args.kind == "windows" else epoch
    for name, mode, stamp, owner, data in found:
        member = name[len(folder) + 1:]
        if stamp != wanted_time:
            failures.append("%s: time %d, not the commit's %d" % (name, stamp, wanted_time))
        if owner is not None:
            failures.append("%s: %s" % (name, owner))
        wanted_mode = 0o644 if member in TEXTS else 0o755
        if mode != wanted_mode:
            failures.append("%s: mode %o, not %o" % (name, mode, wanted_mode))
        if member in TEXTS:
            problem = line_ends_problem(data, args.kind)
            if problem:
                failures.append("%s: %s" % (name, problem))
            elif data != expected_text(args.source, member, args.version, args.kind):
                failures.append("%s: not %s with the platform's line ends"
                                % (name, TEXTS[member][0]))
            if TEXTS[member][1] and args.version.encode() not in data:
                failures.append("%s: the version %s is not in it" % (name, args.version))
        elif member in args.programs:
            with open(os.path.join(args.shipped, member), "rb") as f:
                if data != f.read():
                    failures.append("%s: not the bytes of the shipped %s" % (name, member))
    if not failures:
        print("%s: %d bytes, %s" % (os.path.basename(path), os.path.getsize(path),
                                    ", ".join("%s (%d bytes)" % (n, len(d))
                                              for n, _, _, _, d in found if d is not None)))
    return failures


def make(args, folder):
    out = os.path.join(folder, "out")
    subprocess.run(["bash", os.path.join(args.source, "scripts", "archive.sh"), args.kind,
                    args.shipped, args.version, str(args.epoch), out],
                   check=True, stdin=subprocess.DEVNULL)
    return os.path.join(out, archive_file(args.kind, args.version))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["make", "check"])
    parser.add_argument("--kind", choices=["windows", "linux"], required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--programs", nargs="+", required=True)
    parser.add_argument("--archive")
    args = parser.parse_args()
    args.epoch = commit_time(args.source)

    failures = []
    if args.mode == "check":
        failures = check(args.archive, args, args.epoch)
    else:
        with tempfile.TemporaryDirectory(prefix="release-archive-") as folder:
            first = make(args, os.path.join(folder, "first"))
            time.sleep(SECONDS_APART)
            second = make(args, os.path.join(folder, "second"))
            with open(first, "rb") as a, open(second, "rb") as b:
                if a.read() != b.read():
                    failures.append("two runs of archive.sh gave different bytes")
            failures += check(first, args, args.epoch)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
