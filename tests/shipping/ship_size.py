# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The shipped Windows programs are small: each stripped program at most its limit of bytes.
What of the C++ runtime they link is runtime_members.py's check.

    ship_size.py PROGRAM.exe=LIMIT...

PROGRAM.exe are the stripped programs, as installed."""

import os
import sys


def main():
    failed = False
    for program_and_limit in sys.argv[1:]:
        program, _, limit = program_and_limit.rpartition("=")
        limit = int(limit)
        name = os.path.basename(program)
        size = os.path.getsize(program)
        print("%s: %d bytes stripped (limit %d)" % (name, size, limit))
        if size > limit:
            print("%s: larger than %d bytes" % (name, limit))
            failed = True
    return 1 if failed or len(sys.argv) < 2 else 0


if __name__ == "__main__":
    sys.exit(main())
