# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The header check refuses a program that lacks one of its points: a program linked as the
shipped ones but without --tsaware is refused for TERMINAL_SERVER_AWARE alone, and copies of a
shipped program with one header field changed each are refused for that field, while the
shipped program itself passes.

    pe_header_test.py --shipped PROGRAM.exe --without-tsaware FIXTURE.exe"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile

import pe_header

HERE = os.path.dirname(os.path.abspath(__file__))


def check(path):
    """(exit code, output) of the header check on one program."""
    result = subprocess.run([sys.executable, os.path.join(HERE, "pe_header.py"), path],
                            capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def edited(data, edit):
    data = bytearray(data)
    coff, optional = pe_header.header_offsets(data)
    edit(data, coff, optional)
    return bytes(data)


def clear_dll_flag(bit):
    def edit(data, coff, optional):
        offset = optional + pe_header.OPTIONAL_DLL_CHARACTERISTICS
        struct.pack_into("<H", data, offset, struct.unpack_from("<H", data, offset)[0] & ~bit)
    return edit


def drop_relocations(data, coff, optional):
    offset = optional + pe_header.OPTIONAL_DIRECTORIES + 8 * pe_header.BASE_RELOCATION_DIRECTORY
    struct.pack_into("<II", data, offset, 0, 0)


def mark_relocations_stripped(data, coff, optional):
    offset = coff + pe_header.COFF_CHARACTERISTICS
    struct.pack_into("<H", data, offset,
                     struct.unpack_from("<H", data, offset)[0] | pe_header.RELOCS_STRIPPED)


def set_subsystem(value):
    def edit(data, coff, optional):
        struct.pack_into("<H", data, optional + pe_header.OPTIONAL_SUBSYSTEM, value)
    return edit


def set_subsystem_version(major, minor):
    def edit(data, coff, optional):
        struct.pack_into("<HH", data, optional + pe_header.OPTIONAL_SUBSYSTEM_VERSION, major, minor)
    return edit


CASES = [
    ("DYNAMIC_BASE cleared", clear_dll_flag(pe_header.DYNAMIC_BASE), "DYNAMIC_BASE is not set"),
    ("NX_COMPAT cleared", clear_dll_flag(pe_header.NX_COMPAT), "NX_COMPAT is not set"),
    ("TERMINAL_SERVER_AWARE cleared", clear_dll_flag(pe_header.TERMINAL_SERVER_AWARE),
     "TERMINAL_SERVER_AWARE is not set"),
    ("relocation directory emptied", drop_relocations, "no relocation table"),
    ("relocations marked stripped", mark_relocations_stripped, "no relocation table"),
    ("windows subsystem", set_subsystem(2), "subsystem 2, not the console"),
    ("subsystem version 6.00", set_subsystem_version(6, 0), "subsystem version 6.00 is above"),
    ("subsystem version 5.02", set_subsystem_version(5, 2), "subsystem version 5.02 is above"),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--without-tsaware", required=True)
    args = parser.parse_args()
    failures = []

    code, output = check(args.shipped)
    print(output, end="")
    if code != 0:
        failures.append("the shipped program is refused")

    code, output = check(args.without_tsaware)
    print(output, end="")
    problems = [line for line in output.splitlines() if line.strip()]
    if code != 1 or len(problems) != 1 or "TERMINAL_SERVER_AWARE is not set" not in problems[0]:
        failures.append("the program linked without --tsaware is not refused for that alone")

    with open(args.shipped, "rb") as f:
        shipped = f.read()
    with tempfile.TemporaryDirectory() as folder:
        for name, edit, expected in CASES:
            path = os.path.join(folder, "edited.exe")
            with open(path, "wb") as f:
                f.write(edited(shipped, edit))
            code, output = check(path)
            print("%s: %s" % (name, output.strip()))
            if code != 1 or expected not in output:
                failures.append("%s: not refused with %r" % (name, expected))

    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
