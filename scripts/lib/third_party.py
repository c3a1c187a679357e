# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""What each shipped program holds of other people's code, and under which notices: the Windows
programs from their link maps and the table of scripts/lib/runtime_components.py, the licences
from the toolchain's copyright files (scripts/lib/copyright_files.py); the Linux programs from
the shared libraries they need. THIRD-PARTY-NOTICES.txt (scripts/notices.py) and the SBOM
(scripts/sbom.py) are both made from here."""

import functools
import os
import re
import subprocess
import tempfile

import copyright_files
import runtime_components as table


class UnknownFiles(Exception):
    pass


_architecture = []


def build_architecture():
    """The machine's Debian architecture (amd64)."""
    if not _architecture:
        _architecture.append(subprocess.run(["dpkg", "--print-architecture"], check=True,
                                            capture_output=True, text=True).stdout.strip())
    return _architecture[0]


def version_of_architecture(listing, architecture):
    """The version in dpkg-query's lines "PACKAGE ARCHITECTURE VERSION STATUS" of the package
    installed for the architecture, else of its architecture-independent one, else None. A
    package of several architectures (libc6 for amd64 and i386, beside Wine) has a line each,
    and their versions may differ."""
    found = {}
    for line in listing.splitlines():
        fields = line.split("\t")
        if len(fields) == 4 and fields[3] == "install ok installed" and fields[2]:
            found[fields[1]] = fields[2]
    return found.get(architecture) or found.get("all")


@functools.lru_cache(maxsize=None)
def package_version(package):
    """The installed version of a Debian package for this machine's architecture, or None."""
    result = subprocess.run(["dpkg-query", "-W",
                             "-f=${Package}\t${Architecture}\t${Version}\t${Status}\n", package],
                            capture_output=True, text=True)
    if result.returncode != 0:
        return None
    return version_of_architecture(result.stdout, build_architecture())


def windows_program(map_path):
    """(program file name, {component: record}) of a program's link map; the record of
    runtime_components.components_of. A linked file the table does not know raises
    UnknownFiles, naming each with the archive and what brought it in."""
    with open(map_path, encoding="utf-8", errors="replace") as f:
        files = table.linked_files(f.read())
    name = os.path.splitext(os.path.basename(map_path))[0] + ".exe"
    if files is None:
        raise UnknownFiles("%s: no link map" % map_path)
    unknown = table.unknown_files(name, files)
    if unknown:
        raise UnknownFiles("\n".join(unknown))
    for key in files:
        checked_licence(*table.known(key))
    return name, table.components_of(files)


_parsed = {}


def mingw_copyright():
    """mingw-w64-common's copyright file, read once."""
    if "mingw" not in _parsed:
        _parsed["mingw"] = copyright_files.MachineReadable(table.MINGW_COPYRIGHT)
    return _parsed["mingw"]


def checked_licence(component, sources, licence):
    """The table's licence of a linked file, when the copyright file says the same: for
    mingw-w64's the stanzas of its source file, for GCC's its statement of the run-time
    libraries' licence (copyright_files.gcc_texts raises when it says otherwise)."""
    copyright_file = table.COMPONENTS[component][2]
    if copyright_file == table.MINGW_COPYRIGHT:
        stated = " AND ".join(mingw_copyright().spdx_of(sources[0]))
    else:
        copyright_files.gcc_texts(copyright_file)
        stated = table.GCC_LICENCE
    if stated != licence:
        raise copyright_files.CopyrightFileError(
            "%s: the table gives %s the licence %s, the copyright file %s"
            % (copyright_file, sources[0], licence, stated))
    return licence


def notices(programs):
    """The notices the programs need, [(heading, copyright lines, text, components)], each once:
    for mingw-w64's components each stanza of its copyright file that names one of their source
    files; for GCC's the licence statement and the exception."""
    mingw = mingw_copyright()
    found = {}
    order = []
    for _, held in programs:
        for component, record in sorted(held.items()):
            if table.COMPONENTS[component][2] == table.GCC_COPYRIGHT:
                for what, text in copyright_files.gcc_texts(table.GCC_COPYRIGHT):
                    key = ("gcc", what)
                    if key not in found:
                        order.append(key)
                        found[key] = ["%s (%s)" % (what, table.GCC_COPYRIGHT), [], text, set()]
                    found[key][3].add(component)
                continue
            for source in sorted(record["sources"]):
                for patterns, lines, name, text in mingw.stanzas_of(source):
                    key = ("mingw", tuple(patterns))
                    if key not in found:
                        order.append(key)
                        heading = "mingw-w64, licence %s (%s, files %s)" % (
                            name, table.MINGW_COPYRIGHT,
                            " ".join(patterns) if len(patterns) <= 3
                            else " ".join(patterns[:3]) + " ...")
                        found[key] = [heading, lines, text, set()]
                    found[key][3].add(component)
    return [found[key] for key in order]


def needed_libraries(program):
    """The shared libraries a Linux program names (its NEEDED entries), in its order."""
    out = subprocess.run(["objdump", "-p", program], check=True, capture_output=True,
                         text=True).stdout
    return re.findall(r"^\s+NEEDED\s+(\S+)$", out, re.MULTILINE)


def library_package(library):
    """The Debian package that installs a shared library of the system, or None."""
    for folder in ("/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu"):
        path = os.path.join(folder, library)
        if os.path.exists(path):
            result = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True)
            if result.returncode == 0:
                return result.stdout.split(":", 1)[0].strip()
    return None


def needed_libraries_of_bytes(data):
    """needed_libraries of a program given as its bytes (a member of an archive)."""
    with tempfile.NamedTemporaryFile(prefix="program-") as f:
        f.write(data)
        f.flush()
        return needed_libraries(f.name)


def linux_program(program, map_path):
    """(program file name, {component: record}) of a Linux program, from its link map: the files
    of the toolchain that its link took in (runtime_components.LINUX_LINKED), as
    windows_program."""
    with open(map_path, encoding="utf-8", errors="replace") as f:
        files = table.linked_files(f.read())
    name = os.path.basename(program)
    if files is None:
        raise UnknownFiles("%s: no link map" % map_path)
    unknown = table.unknown_files(name, files, "linux")
    if unknown:
        raise UnknownFiles("\n".join(unknown))
    return name, table.components_of(files, "linux")


def runtime_packages(programs):
    """{program file name: [(package, relation)]}: the Debian packages each Linux program needs
    at run time, as dpkg-shlibdeps computes them from the libraries it names and their
    packages' symbols files, e.g. ("libc6", ">= 2.34")."""
    from debian.deb822 import PkgRelation
    needed = {}
    with tempfile.TemporaryDirectory(prefix="shlibdeps-") as folder:
        os.makedirs(os.path.join(folder, "debian", "release", "bin"))
        with open(os.path.join(folder, "debian", "control"), "w") as f:
            f.write("Source: release\n\nPackage: release\nArchitecture: any\n")
        for program in programs:
            name = os.path.basename(program)
            copy = os.path.join(folder, "debian", "release", "bin", name)
            with open(program, "rb") as source, open(copy, "wb") as target:
                target.write(source.read())
            out = subprocess.run(["dpkg-shlibdeps", "-O", "-e" + copy], cwd=folder, check=True,
                                 capture_output=True, text=True).stdout
            value = out.strip().split("=", 1)[1] if "=" in out else ""
            relations = []
            for alternatives in PkgRelation.parse_relations(value):
                for relation in alternatives:
                    version = relation.get("version")
                    relations.append((relation["name"],
                                      "%s %s" % version if version else ""))
            needed[name] = relations
    return needed
