# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The Windows programs link only the toolchain's files that the table of
scripts/lib/runtime_components.py knows: the link map of each shipped program names every archive
member of every archive of the toolchain that went in (the C and C++ run-times, libgcc,
libgcc_eh, libsupc++, the import libraries) and every start-up file the compiler driver loaded.
A file the table does not know fails the test by name, with its archive and the file and symbol
that brought it in, and with what it is when it is one of the runtime pieces the programs keep
out (common/runtime/README.md says how they are kept out, and what to look at when one is back).

For what the table knows, it checks that the table says the truth: each licence is the one the
toolchain's copyright file gives the member's source file, each source file is the one the
member's debugging information names (where it has any), and a member taken as an import stub
holds nothing but import sections.

    runtime_members.py MAP...

MAP are the link maps the shipped programs' links write (-Wl,-Map)."""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts", "lib"))
import copyright_files  # noqa: E402
import runtime_components as table  # noqa: E402
import third_party  # noqa: E402

OBJDUMP = "i686-w64-mingw32-objdump"
STUB_SECTIONS = (".text", ".data", ".bss")


def map_failures(name, map_text):
    """(failures, linked files) of one program's link map."""
    files = table.linked_files(map_text)
    if files is None or not re.search(r"^LOAD \S*libstdc\+\+\.a$", map_text, re.MULTILINE):
        return ["%s: no link map of a C++ program's link" % name], {}
    return table.unknown_files(name, files), files


def object_failures(files):
    """What the table says wrongly of the linked files: their licences, their sources, and
    import stubs that hold code."""
    failures = []
    by_archive = {}
    for key, (path, _) in files.items():
        try:
            third_party.checked_licence(*table.known(key))
        except copyright_files.CopyrightFileError as failure:
            failures.append(str(failure))
        if table.archive_of(key) is not None:
            by_archive.setdefault(path, []).append(key)
    with tempfile.TemporaryDirectory(prefix="runtime-members-") as folder:
        for archive, keys in sorted(by_archive.items()):
            members = sorted({table.member_of(key) for key in keys})
            where = os.path.join(folder, os.path.basename(archive))
            os.mkdir(where)
            subprocess.run(["ar", "x", archive] + members, cwd=where, check=True)
            for key in sorted(keys):
                member = os.path.join(where, table.member_of(key))
                if key not in table.LINKED:
                    sections = subprocess.run([OBJDUMP, "-h", member], check=True,
                                              capture_output=True, text=True).stdout
                    names = re.findall(r"^\s*\d+\s+(\S+)", sections, re.MULTILINE)
                    # A stub: its import sections, and the jump to the import beside them.
                    if (not any(n.startswith(".idata$") for n in names) or
                            any(not n.startswith(".idata$") and n not in STUB_SECTIONS
                                for n in names)):
                        failures.append("%s: taken as an import stub, but it holds %s"
                                        % (key, ", ".join(names)))
                    continue
                dwarf = subprocess.run([OBJDUMP, "--dwarf=info", member], capture_output=True,
                                       text=True).stdout
                named = re.search(r"DW_AT_name\s*:.*?: \./(\S+)$", dwarf, re.MULTILINE)
                if named and named.group(1) not in table.LINKED[key][1]:
                    failures.append("%s: the table names the sources %s, its debugging "
                                    "information %s" % (key, table.LINKED[key][1],
                                                        named.group(1)))
    return failures


def main():
    maps = sys.argv[1:]
    if not maps:
        print("no link maps given")
        return 1
    failures = []
    linked = {}
    for path in maps:
        name = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8", errors="replace") as f:
            found, files = map_failures(name, f.read())
        failures += found
        linked.update(files)
        held = table.components_of(files)
        print("%s: %s" % (name, "; ".join("%s (%d files)" % (c, len(r["files"]))
                                          for c, r in sorted(held.items()))))
    known = {k: v for k, v in linked.items() if table.known(k) is not None}
    failures += object_failures(known)
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        print("see common/runtime/README.md")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
