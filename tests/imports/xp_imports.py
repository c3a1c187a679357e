# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Reads the import tables of Windows programs (objdump -p) and fails when one of them needs more
than Windows XP SP3 gives: a DLL outside the few that every Windows has, or a function that
Windows XP SP3 does not export.

    xp_imports.py --objdump OBJDUMP PROGRAM.exe...

The functions are checked against a list of functions of Windows Vista and later that compilers'
runtimes and libraries are known to pull in (newer_functions.txt beside this script); msvcrt's
secure (_s) and locale (_l) variants came with Vista's msvcrt and are refused by their names."""

import argparse
import os
import re
import subprocess
import sys

ALLOWED_DLLS = {"kernel32.dll", "user32.dll", "winmm.dll", "wsock32.dll", "msvcrt.dll"}

HERE = os.path.dirname(os.path.abspath(__file__))


def newer_functions():
    """The list file's names: one a line; # starts a comment."""
    names = set()
    with open(os.path.join(HERE, "newer_functions.txt")) as listing:
        for line in listing:
            name = line.split("#", 1)[0].strip()
            if name:
                names.add(name)
    return names


def imports_of(objdump, program):
    """{DLL name as written: [function names]} from objdump's import tables; a function imported
    by ordinal alone is given as '#ORDINAL'. objdump writes an entry as its hint and name, or,
    for an import by ordinal, as the entry itself (the ordinal flag set), the ordinal and
    '<none>'."""
    output = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                            text=True).stdout
    tables = {}
    current = None
    for line in output.splitlines():
        dll = re.match(r"^\s*DLL Name: (\S+)", line)
        if dll:
            current = tables.setdefault(dll.group(1), [])
            continue
        if current is None:
            continue
        entry = re.match(r"^\s+[0-9a-fA-F]+\s+(\d+)(?:\s+(\S+))?\s*$", line)
        if entry:
            name = entry.group(2)
            current.append("#" + entry.group(1) if name in (None, "<none>") else name)
        elif not line.strip() or not line.startswith(("\t", " ")):
            # A table ends at a blank line; a line at the margin starts another section.
            current = None
    return tables


def newer_msvcrt_name(name):
    return name.endswith("_s") or name.endswith("_l")


def problems_of(tables, newer):
    problems = []
    for dll, functions in sorted(tables.items()):
        if dll.lower() not in ALLOWED_DLLS:
            problems.append("imports %s (%s)" % (dll, ", ".join(functions[:5])))
            continue
        for function in functions:
            if function in newer:
                problems.append("%s!%s is not in Windows XP SP3" % (dll, function))
            elif dll.lower() == "msvcrt.dll" and newer_msvcrt_name(function):
                problems.append("%s!%s is not in Windows XP SP3's msvcrt" % (dll, function))
            elif function.startswith("#"):
                problems.append("%s is imported from %s by ordinal alone" % (function, dll))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    newer = newer_functions()
    failed = False
    for program in args.programs:
        tables = imports_of(args.objdump, program)
        count = sum(len(functions) for functions in tables.values())
        # Every Windows program imports from KERNEL32: without it the tables were not read.
        if not any(dll.lower() == "kernel32.dll" and functions for dll, functions in tables.items()):
            print("%s: no imports from KERNEL32.dll read" % program)
            failed = True
            continue
        problems = problems_of(tables, newer)
        name = os.path.basename(program)
        if problems:
            failed = True
            print("%s: %d problems among %d imported functions:" % (name, len(problems), count))
            for problem in problems:
                print("  " + problem)
        else:
            print("%s: %d functions from %s, all in Windows XP SP3"
                  % (name, count, ", ".join(sorted(tables))))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
