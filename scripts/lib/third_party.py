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
import upstream_sources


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


# Upstream's statement of the MinGW-w64 runtime's licensing, in its source tree.
MINGW_RUNTIME_NOTICE = "COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt"


def mingw_sources():
    """Every file of mingw-w64's tree that the table names, and upstream's statement."""
    found = {s for _, sources, _ in table.LINKED.values() for s in sources}
    found.update(table.IMPORT_LIBRARIES.values())
    return sorted(s for s in found if s.startswith("mingw-w64-")) + [MINGW_RUNTIME_NOTICE]


def upstream_mingw():
    """{path: text} of upstream's files of the installed mingw-w64 (its source package)."""
    return upstream_sources.upstream_files(table.COMPONENTS["gdtoa"][1], mingw_sources())


def leading_notice(text):
    """The notice at the top of a source file as upstream wrote it: its first comment, without
    the comment's marks (the opening and closing, each line's leading star, rules of stars),
    when it states a copyright, a licence or the public domain; else None."""
    found = re.match(r"\s*/\*+(.*?)\*/", text, re.DOTALL)
    if not found:
        return None
    lines = []
    for line in found.group(1).split("\n"):
        stripped = line.strip()
        if stripped and set(stripped) <= {"*"}:
            lines.append("")
            continue
        lines.append(re.sub(r"^\s*\* ?", "", line).rstrip() if re.match(r"^\s*\*", line)
                     else line.rstrip())
    body = re.sub(r"\n{3,}", "\n\n", "\n".join(lines)).strip("\n").lstrip(" ")
    if re.search(r"copyright|public domain|permission to", body, re.IGNORECASE):
        return body + "\n"
    return None


def runtime_statement(text):
    """Of upstream's COPYING.MinGW-w64-runtime.txt: its opening and its overall copyright
    notice, which covers the whole runtime; the parts after it are of files the programs do not
    link (getopt, the math library, Wine's headers)."""
    headings = list(re.finditer(r"^=+ *\n(.+?) *\n=+ *$", text, re.MULTILINE))
    if len(headings) < 2 or headings[0].group(1) != "Overall copyright notice":
        raise copyright_files.CopyrightFileError(
            "%s: no \"Overall copyright notice\" before the other parts" % MINGW_RUNTIME_NOTICE)
    return text[:headings[1].start()].rstrip() + "\n"


def copyright_lines(text):
    return [line.strip() for line in text.splitlines() if re.match(r"\s*Copyright \(", line)]


def notices(programs):
    """The notices the programs need, [(heading, copyright lines, text, components)], each once,
    in upstream's own words: for mingw-w64's components upstream's statement of the runtime's
    licensing (its overall copyright notice), then the notice at the top of each linked source
    file, each text once with the files it heads; for GCC's components the statement of GCC's
    copyright and licence from gcc-mingw-w64-base's copyright file and the GCC Runtime Library
    Exception."""
    found, order = {}, []

    def add(key, heading, text, component):
        if key not in found:
            order.append(key)
            found[key] = [heading, [], text, set()]
        found[key][3].add(component)

    files, texts = {}, None
    for _, held in programs:
        for component, record in sorted(held.items()):
            if table.COMPONENTS[component][2] == table.GCC_COPYRIGHT:
                for what, text in gcc_notices():
                    add(("gcc", what), "%s (%s)" % (what, table.GCC_COPYRIGHT), text, component)
                continue
            if texts is None:
                texts = upstream_mingw()
            version = package_version(table.COMPONENTS[component][1]) or "not installed"
            add(("mingw", "runtime"), "MinGW-w64 runtime licensing: upstream's %s (mingw-w64 %s)"
                % (os.path.basename(MINGW_RUNTIME_NOTICE), version),
                runtime_statement(texts[MINGW_RUNTIME_NOTICE]), component)
            for source in sorted(record["sources"]):
                notice = leading_notice(texts.get(source, ""))
                if notice:
                    files.setdefault(notice, (set(), set()))
                    files[notice][0].add(source)
                    files[notice][1].add(component)
    for notice, (sources, components) in sorted(files.items(), key=lambda f: sorted(f[1][0])):
        for component in components:
            add(("file", notice), "The notice of upstream's file%s %s" % (
                "s" if len(sources) > 1 else "", ", ".join(sorted(sources))), notice, component)
    return [found[key] for key in order]


def gcc_notices():
    """GCC's statement of its copyright and licence (its first paragraphs: the copyright, the
    GPL's grant and its warranty disclaimer; not Debian's pointer to its own copy of the GPL, nor
    the list of run-time libraries, which names many the programs do not link), and the GCC
    Runtime Library Exception, as gcc-mingw-w64-base's copyright file gives them."""
    (statement_what, statement), (exception_what, exception) = \
        copyright_files.gcc_texts(table.GCC_COPYRIGHT)
    paragraphs = statement.strip("\n").split("\n\n")
    return [(statement_what, "\n\n".join(paragraphs[:3]) + "\n"), (exception_what, exception)]


def component_copyright(component, record):
    """The copyright lines of a component as upstream's notices of its linked files state them."""
    if table.COMPONENTS[component][2] == table.GCC_COPYRIGHT:
        return copyright_lines(gcc_notices()[0][1]) or [gcc_notices()[0][1].split("\n\n")[0]]
    texts = upstream_mingw()
    lines = copyright_lines(runtime_statement(texts[MINGW_RUNTIME_NOTICE]))
    for source in sorted(record["sources"]):
        for line in copyright_lines(leading_notice(texts.get(source, "")) or ""):
            if line not in lines:
                lines.append(line)
    return lines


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
