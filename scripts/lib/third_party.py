# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""What each shipped program holds of other people's code, and under which notices: the Windows
programs from their link maps and the table of scripts/lib/runtime_components.py, the licences
from the toolchain's copyright files (scripts/lib/copyright_files.py); the Linux programs from
the shared libraries they need. THIRD-PARTY-NOTICES.txt (scripts/notices.py) and the SBOM
(scripts/sbom.py) are both made from here."""

import os
import re
import subprocess
import tempfile

import copyright_files
import runtime_components as table


class UnknownFiles(Exception):
    pass


def package_version(package):
    """The installed version of a Debian package, or None."""
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                            capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 and result.stdout.strip() else None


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
