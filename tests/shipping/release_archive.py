# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""A release archive stands alone: one folder of the archive's name holding the shipped programs,
README.txt (the version in it), THIRD-PARTY-NOTICES.txt, REFERENCE.txt (docs/reference.md),
LICENSE.txt (LICENSE) and CHANGELOG.txt (CHANGELOG.md), each text with the line ends of its
platform (CR LF in the Windows zip, LF in the Linux tar.gz) and otherwise the source's bytes, the
programs the shipped bytes; every member with the commit's time, no owner, mode 0755 for
programs and 0644 for texts.

The notices are checked against what they tell of: for each program, every component its link map
shows, and on Windows every licence notice those need, with the words of the licences' binary
conditions, disclaimers and the GCC Runtime Library Exception; on Linux every package each
program needs (dpkg-shlibdeps) with its version, and every shared library it names.

    release_archive.py make  --kind K --source SRC --shipped DIR --version V --programs P...
                             --link-maps DIR
        makes the archive twice with scripts/archive.sh, seconds apart, and wants the same bytes
        and the contents above (a release check of each tree);
    release_archive.py check --kind K --source SRC --shipped DIR --version V --programs P...
                             --link-maps DIR --archive FILE
        checks an archive made already (scripts/release.sh, on dist/).
--link-maps is the folder of the programs' link maps."""

import argparse
import calendar
import os
import subprocess
import sys
import tarfile
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts", "lib"))
import runtime_components  # noqa: E402
import third_party  # noqa: E402

# Member of the archive: (source in the repository, with the version put in); the notices'
# source is scripts/notices.py's output.
NOTICES = "THIRD-PARTY-NOTICES.txt"
TEXTS = {
    "README.txt": ("docs/user-readme.txt", True),
    NOTICES: (None, False),
    "REFERENCE.txt": ("docs/reference.md", False),
    "LICENSE.txt": ("LICENSE", False),
    "CHANGELOG.txt": ("CHANGELOG.md", False),
}
SECONDS_APART = 2


# What the notices of showstop.exe must say, in upstream's own words: the ZPL's binary condition
# and its disclaimer with the mingw-w64 project's copyright line, gdtoa's author and Lucent's
# notice, strtodnrp.c's own line, and the exception's grant.
SHOWSTOP_WORDS = (
    "Redistributions in binary form must reproduce the accompanying",
    "THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS ``AS IS''",
    "Copyright (c) 2009, 2010, 2011, 2012, 2013 by the mingw-w64 project",
    "The author of this software is David M. Gay.",
    "by Lucent Technologies",
    "LUCENT DISCLAIMS ALL WARRANTIES",
    "Copyright (C) 2004 by David M. Gay.",
    "GCC RUNTIME LIBRARY EXCEPTION",
    "1. Grant of Additional Permission.",
)
# What no Windows notices may say: Debian's summaries of copyright lines, libraries the
# programs do not link, a copy of the GPL a Windows user does not have, files and parts of the
# runtime not linked (qnan.c, getopt, the math library).
NOT_WORDS = ("Copyright: ", "libgomp", "libgfortran", "libgnat", "/usr/share/common-licenses",
             "qnan.c", "getopt", "Sun Microsystems")


def folder_of(archive):
    """The archive's folder: its file name without the extension (scripts/archive.sh makes the
    name)."""
    name = os.path.basename(archive)
    for extension in (".zip", ".tar.gz"):
        if name.endswith(extension):
            return name[:-len(extension)]
    return name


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


def notices_text(args):
    paths = ([os.path.join(args.link_maps, os.path.splitext(p)[0] + ".map") for p in
              sorted(args.programs)] if args.kind == "windows" else
             [args.link_maps] + [os.path.join(args.shipped, p) for p in sorted(args.programs)])
    return subprocess.run([sys.executable, os.path.join(args.source, "scripts", "notices.py"),
                           args.kind, args.version] + paths, check=True,
                          capture_output=True).stdout


def notices_failures(data, args):
    """What the notices miss of what they tell of."""
    text = data.decode("utf-8").replace("\r\n", "\n")
    failures = []
    if args.kind == "linux":
        paths = [os.path.join(args.shipped, p) for p in sorted(args.programs)]
        needs = third_party.runtime_packages(paths)
        for path in paths:
            program = os.path.basename(path)
            section = text.split("%s holds:" % program, 1)[-1].split("\n" + "=" * 78, 1)[0]
            _, held = third_party.linux_program(
                path, os.path.join(args.link_maps, program + ".map"))
            for component, record in held.items():
                title = runtime_components.LINUX_COMPONENTS[component][0]
                summary = runtime_components.linked_summary(record["files"])
                flat = " ".join(section.split())
                if "- " + title not in flat or summary not in flat:
                    failures.append("%s: %s holds %s (%s), not named" % (NOTICES, program,
                                                                       title, summary))
            for package, relation in needs[program]:
                if "the Debian package %s (%s), built with %s" % (
                        package, relation, third_party.package_version(package)) not in section:
                    failures.append("%s: %s needs %s (%s), not named with its version"
                                    % (NOTICES, program, package, relation))
            for library in third_party.needed_libraries(path):
                if "  %s" % library not in section:
                    failures.append("%s: %s needs %s, not named" % (NOTICES, program, library))
        return failures
    programs = []
    for program in sorted(args.programs):
        path = os.path.join(args.link_maps, os.path.splitext(program)[0] + ".map")
        programs.append(third_party.windows_program(path))
    for name, held in programs:
        section = text.split("%s holds:" % name, 1)
        if len(section) != 2:
            failures.append("%s: no part for %s" % (NOTICES, name))
            continue
        section = section[1].split("\n" + "=" * 78, 1)[0]
        for component in held:
            title = runtime_components.COMPONENTS[component][0]
            if "- " + title not in " ".join(section.split()):
                failures.append("%s: %s holds %s, not named" % (NOTICES, name, title))
    for heading, lines, notice, _ in third_party.notices(programs):
        if notice not in text or any("Copyright: " + line not in text for line in lines):
            failures.append("%s: the notice %s is not in it word for word" % (NOTICES, heading))
    for words in NOT_WORDS:
        if words in text:
            failures.append("%s: says %r, which does not apply" % (NOTICES, words))
    if "showstop.exe" in args.programs:
        own = third_party.notices([p for p in programs if p[0] == "showstop.exe"])
        needed = "\n".join(n[2] + "\n".join("Copyright: " + line for line in n[1]) for n in own)
        for words in SHOWSTOP_WORDS:
            if words not in needed or words not in text:
                failures.append("%s: showstop.exe's notices do not say %r" % (NOTICES, words))
    return failures


def expected_text(args, member):
    name, with_version = TEXTS[member]
    if name is None:
        data = notices_text(args)
        return data.replace(b"\n", b"\r\n") if args.kind == "windows" else data
    source, version, kind = args.source, args.version, args.kind
    with open(os.path.join(source, name), "rb") as f:
        data = f.read().replace(b"\r\n", b"\n")
    if with_version:
        data = data.replace(b"@VERSION@", version.encode())
    return data.replace(b"\n", b"\r\n") if kind == "windows" else data


def check(path, args, epoch):
    failures = []
    folder = folder_of(path)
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
            elif data != expected_text(args, member):
                failures.append("%s: not %s with the platform's line ends"
                                % (name, TEXTS[member][0] or "scripts/notices.py's output"))
            if member == NOTICES:
                failures += notices_failures(data, args)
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
    made = subprocess.run(["bash", os.path.join(args.source, "scripts", "archive.sh"), args.kind,
                           args.shipped, args.version, str(args.epoch), out, args.link_maps],
                          check=True, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
    return made.stdout.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["make", "check"])
    parser.add_argument("--kind", choices=["windows", "linux"], required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--programs", nargs="+", required=True)
    parser.add_argument("--archive")
    parser.add_argument("--link-maps")
    args = parser.parse_args()
    if not args.link_maps:
        parser.error("--link-maps is wanted, the folder of the programs' link maps")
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
