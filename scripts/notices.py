# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Writes THIRD-PARTY-NOTICES.txt of a release archive on standard output, with LF line ends
(scripts/archive.sh gives the Windows archive CR LF).

    notices.py windows VERSION MAP...     the Windows programs, from their link maps
    notices.py linux VERSION MAP_DIR PROGRAM...
                                          the Linux programs, from their link maps
                                          (MAP_DIR/PROGRAM.map) and the libraries they need

Windows: for each program, the components it statically holds; then each notice those need, in
upstream's words (scripts/lib/third_party.py: the source package's files for MinGW-w64). Linux: the shared libraries of the system that the
programs hold (the start-up files) and the packages they need at run time (dpkg-shlibdeps), which
the archive does not hold. A linked file that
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
        "holds, taken from its link map; then the licence notices of those components in "
        "upstream's own words: MinGW-w64's statement of its runtime's licensing and the notice "
        "at the top of each source file the programs hold, from the source package of the "
        "installed MinGW-w64, and GCC's statement and its Runtime Library Exception, as GCC's "
        "Debian package gives them.", more=""))
    out.append("")
    for name, held in programs:
        out.append(RULE)
        out.append("%s holds:" % name)
        out += held_lines(held, table.COMPONENTS)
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


def held_lines(held, components):
    """The lines of a program's components: name, package and version, licence, files."""
    out = []
    for component, record in sorted(held.items()):
        title, package, _, upstream = components[component]
        version_of = third_party.package_version(package) or "not installed"
        out.append("")
        out.append(wrapped("- %s, from the Debian package %s %s (%s)"
                           % (title, package, version_of, upstream)))
        out.append(wrapped("Licence: %s" % table.combined(record["licences"]), "  "))
        out.append(wrapped("Linked: %s" % table.linked_summary(record["files"]), "  "))
        out.append(wrapped("Sources: %s" % ", ".join(sorted(record["sources"])), "  "))
    return out


def linux(version, maps, programs):
    out = ["Third-party notices: %s %s for Linux" % (PROJECT, version), ""]
    out.append(wrapped(
        "The Linux programs are linked, as the system's own programs are, with the system's "
        "shared C and C++ libraries, which this archive does not hold: each system brings its "
        "own, under the licences its packages state. Beside this project's own code (its "
        "licence is in LICENSE.txt), each program holds only the start-up files that every "
        "link by GCC takes in, named below with the file and package each comes from; then "
        "the packages it needs at run time, as dpkg-shlibdeps computes them, with the version "
        "it was built with, and the libraries it names.", more=""))
    out.append("")
    needed = third_party.runtime_packages(programs)
    for program in programs:
        name, held = third_party.linux_program(
            program, os.path.join(maps, os.path.basename(program) + ".map"))
        out.append(RULE)
        out.append("%s holds:" % name)
        out += held_lines(held, table.LINUX_COMPONENTS)
        out.append("")
        out.append("%s needs at run time:" % name)
        for package, relation in needed[name]:
            built = third_party.package_version(package) or "not installed"
            out.append("  the Debian package %s%s, built with %s"
                       % (package, " (%s)" % relation if relation else "", built))
        for library in third_party.needed_libraries(program):
            package = third_party.library_package(library)
            out.append("  %s%s" % (library, " (Debian package %s)" % package if package else ""))
        out.append("")
    return "\n".join(out)


def main():
    if (len(sys.argv) < 4 or sys.argv[1] not in ("windows", "linux") or
            (sys.argv[1] == "linux" and len(sys.argv) < 5)):
        print("usage: notices.py windows VERSION MAP...\n"
              "       notices.py linux VERSION MAP_DIR PROGRAM...", file=sys.stderr)
        return 2
    kind, version, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        sys.stdout.write(windows(version, paths) if kind == "windows"
                         else linux(version, paths[0], paths[1:]))
    except (third_party.UnknownFiles, copyright_files.CopyrightFileError,
            third_party.upstream_sources.SourceError) as failure:
        print("notices.py: %s" % failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
