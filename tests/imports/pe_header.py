# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Reads the PE headers of Windows programs and fails when one of them lacks what the shipped
programs promise: address space layout randomization (DYNAMIC_BASE) with a relocation table to
move by, data execution prevention (NX_COMPAT), terminal server awareness (TERMINAL_SERVER_AWARE,
without which a terminal server applies its compatibility handling to the program), and the
console subsystem with a subsystem version that Windows XP loads (5.01 or lower).

    pe_header.py PROGRAM.exe..."""

import struct
import sys
import os

DYNAMIC_BASE = 0x0040
NX_COMPAT = 0x0100
TERMINAL_SERVER_AWARE = 0x8000
RELOCS_STRIPPED = 0x0001
SUBSYSTEM_CONSOLE = 3
PE32_MAGIC = 0x10B
BASE_RELOCATION_DIRECTORY = 5
XP_SUBSYSTEM_VERSION = (5, 1)

# Offsets in a PE32 file: the PE header's offset is at 0x3C; after "PE\0\0" come the COFF file
# header (20 bytes) and the optional header, whose fields are at these offsets.
COFF_CHARACTERISTICS = 18
OPTIONAL_MAGIC = 0
OPTIONAL_SUBSYSTEM_VERSION = 48
OPTIONAL_SUBSYSTEM = 68
OPTIONAL_DLL_CHARACTERISTICS = 70
OPTIONAL_DIRECTORY_COUNT = 92
OPTIONAL_DIRECTORIES = 96


def header_offsets(data):
    """(offset of the COFF file header, offset of the optional header)."""
    if data[:2] != b"MZ":
        raise ValueError("no MZ header")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("no PE signature")
    return pe + 4, pe + 4 + 20


def read_header(data):
    """The fields the check looks at, as a dict."""
    coff, optional = header_offsets(data)
    directory_count = struct.unpack_from("<I", data, optional + OPTIONAL_DIRECTORY_COUNT)[0]
    relocations = (0, 0)
    if directory_count > BASE_RELOCATION_DIRECTORY:
        relocations = struct.unpack_from(
            "<II", data, optional + OPTIONAL_DIRECTORIES + 8 * BASE_RELOCATION_DIRECTORY)
    return {
        "magic": struct.unpack_from("<H", data, optional + OPTIONAL_MAGIC)[0],
        "file_characteristics": struct.unpack_from("<H", data, coff + COFF_CHARACTERISTICS)[0],
        "subsystem": struct.unpack_from("<H", data, optional + OPTIONAL_SUBSYSTEM)[0],
        "subsystem_version": struct.unpack_from("<HH", data, optional + OPTIONAL_SUBSYSTEM_VERSION),
        "dll_characteristics": struct.unpack_from("<H", data, optional + OPTIONAL_DLL_CHARACTERISTICS)[0],
        "relocation_size": relocations[1],
    }


def problems_of(header):
    problems = []
    if header["magic"] != PE32_MAGIC:
        problems.append("not a 32-bit (PE32) program: optional header magic 0x%x" % header["magic"])
    flags = header["dll_characteristics"]
    for name, bit in (("DYNAMIC_BASE", DYNAMIC_BASE), ("NX_COMPAT", NX_COMPAT),
                      ("TERMINAL_SERVER_AWARE", TERMINAL_SERVER_AWARE)):
        if not flags & bit:
            problems.append("%s is not set (DllCharacteristics 0x%04x)" % (name, flags))
    if header["file_characteristics"] & RELOCS_STRIPPED or header["relocation_size"] == 0:
        problems.append("no relocation table")
    if header["subsystem"] != SUBSYSTEM_CONSOLE:
        problems.append("subsystem %d, not the console (3)" % header["subsystem"])
    if tuple(header["subsystem_version"]) > XP_SUBSYSTEM_VERSION:
        problems.append("subsystem version %d.%02d is above Windows XP's 5.01"
                        % tuple(header["subsystem_version"]))
    return problems


def main():
    programs = sys.argv[1:]
    if not programs:
        print(__doc__)
        return 2
    failed = False
    for program in programs:
        with open(program, "rb") as f:
            data = f.read()
        name = os.path.basename(program)
        try:
            header = read_header(data)
        except (ValueError, struct.error) as error:
            print("%s: not a PE program (%s)" % (name, error))
            failed = True
            continue
        problems = problems_of(header)
        if problems:
            failed = True
            for problem in problems:
                print("%s: %s" % (name, problem))
        else:
            print("%s: DllCharacteristics 0x%04x, %d bytes of relocations, console subsystem %d.%02d"
                  % ((name, header["dll_characteristics"], header["relocation_size"])
                     + tuple(header["subsystem_version"])))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
