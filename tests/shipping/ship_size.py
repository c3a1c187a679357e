"""The shipped Windows programs are small: each stripped program at most its limit of bytes, and
none links the C++ runtime's demangler (which only its default terminate handler uses, to print
the type of an exception nothing caught).

    ship_size.py --nm NM --shipped DIR PROGRAM.exe=LIMIT...

PROGRAM.exe are the unstripped programs of the build tree (their symbols tell what was linked);
their stripped copies of the same name are in DIR."""

import argparse
import os
import subprocess
import sys



def symbols_of(nm, program):
    output = subprocess.run([nm, program], check=True, capture_output=True, text=True).stdout
    return {line.split()[-1] for line in output.splitlines() if line.strip()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", required=True)
    parser.add_argument("--shipped", required=True)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    failed = False
    for program_and_limit in args.programs:
        program, _, limit = program_and_limit.rpartition("=")
        limit = int(limit)
        name = os.path.basename(program)
        shipped = os.path.join(args.shipped, name)
        size = os.path.getsize(shipped)
        print("%s: %d bytes stripped (limit %d)" % (name, size, limit))
        if size > limit:
            print("%s: larger than %d bytes" % (name, limit))
            failed = True
        symbols = symbols_of(args.nm, program)
        if "__ZSt20__throw_length_errorPKc" not in symbols:
            print("%s: no symbols read (std::__throw_length_error missing)" % name)
            failed = True
        if "___cxa_demangle" in symbols:
            print("%s: links the demangler (__cxa_demangle)" % name)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
