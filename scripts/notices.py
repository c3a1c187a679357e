# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Writes THIRD-PARTY-NOTICES.txt of a release archive on standard output, with LF line ends
(scripts/archive.sh gives the Windows archive CR LF).

    notices.py windows VERSION MAP...     the Windows programs, from their link maps
    notices.py linux VERSION PROGRAM...   the Linux programs, from the libraries they need

Windows: for each program, the components it statically holds; then each notice those need, as
the toolchain's copyright files give it. Linux: the shared libraries of the system that the
programs need at run time, which the archive does not hold. A linked file that
scripts/lib/runtime_components.py does not know, or a licence text not found in the copyright
files, stops it with exit code 1."""

import os
import sys
import textwrap

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import copyright_files  # noqa: E402
import runtime_components as table  # noqa: E402
import third_party  # noqa: E402

RULE = "=" * 78
PROJECT = "showstop, webfetch and jobcheck"


def wrapped(words, indent="", more="  "):
    return textwrap.fill(words, width=78, initial_indent=indent, subsequent_indent=indent + more,
                         break_long_words=False, break_on_hyphens=False)


def windows(version, maps):
    programs = [third_party.windows_program(path) for path in maps]
    out = ["Third-party notices: %s %s for Windows" % (PROJECT, version), ""]
    out.append(wrapped(
        "The Windows programs are static programs: beside this project's own code (its licence "
        "is in LICENSE.txt), each holds parts of the run-time libraries of the toolchain that "
        "built it, as its linker took them in. Below, for each program, the components it "
        "holds, taken from its link map; then each licence notice of those components, word "
        "for word as the copyright files of the toolchain's Debian packages give it.", more=""))
    out.append("")
    for name, held in programs:
        out.append(RULE)
        out.append("%s holds:" % name)
        for component, record in sorted(held.items()):
            title, package, _, upstream = table.COMPONENTS[component]
            version_of = third_party.package_version(package) or "not installed"
            out.append("")
            out.append(wrapped("- %s, from the Debian package %s %s (%s)"
                               % (title, package, version_of, upstream)))
            out.append(wrapped("Licence: %s" % table.combined(record["licences"]), "  "))
            out.append(wrapped("Linked: %s" % table.linked_summary(record["files"]), "  "))
            out.append(wrapped("Sources: %s" % ", ".join(sorted(record["sources"])), "  "))
        out.append("")
    for heading, lines, text, components in third_party.notices(programs):
        out.append(RULE)
        out.append(wrapped(heading, more=""))
        out.append(wrapped("For: %s" % ", ".join(table.COMPONENTS[c][0]
                                                 for c in sorted(components))))
        out.append("")
        for line in lines:
            out.append("Copyright: %s" % line)
        if lines:
            out.append("")
        out.append(text.rstrip("\n"))
        out.append("")
    return "\n".join(out) + "\n"


def linux(version, programs):
    out = ["Third-party notices: %s %s for Linux" % (PROJECT, version), ""]
    out.append(wrapped(
        "The Linux programs hold this project's own code (its licence is in LICENSE.txt) and "
        "the small start-up files that GCC and the GNU C Library link into every program. They "
        "use the system's shared libraries, which this archive does not hold: each system "
        "brings its own, under the licences its packages state. The programs need these at "
        "run time:", more=""))
    out.append("")
    for program in programs:
        libraries = third_party.needed_libraries(program)
        out.append("%s:" % os.path.basename(program))
        for library in libraries:
            package = third_party.library_package(library)
            out.append("  %s%s" % (library, " (Debian package %s)" % package if package else ""))
        out.append("")
    return "\n".join(out)


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("windows", "linux"):
        print("usage: notices.py windows|linux VERSION MAP|PROGRAM...", file=sys.stderr)
        return 2
    kind, version, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        sys.stdout.write(windows(version, paths) if kind == "windows" else linux(version, paths))
    except (third_party.UnknownFiles, copyright_files.CopyrightFileError) as failure:
        print("notices.py: %s" % failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
