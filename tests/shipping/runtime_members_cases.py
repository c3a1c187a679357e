# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The link-map check of runtime_members.py on small link maps written here, one linked file each:
a member of any archive of the toolchain that the table does not know fails, named with its
archive and the file and symbol that wanted it (libsupc++'s and libgcc_eh's too, which the
programs keep out); what the table knows, the project's own archives and the start-up files
pass; a file that is no link map fails.

    runtime_members_cases.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runtime_members import map_failures  # noqa: E402
import runtime_components as table  # noqa: E402

GCC = "/usr/lib/gcc/i686-w64-mingw32/12-win32"
MINGW = "/usr/lib/gcc/i686-w64-mingw32/12-win32/../../../../i686-w64-mingw32/lib/../lib"


def link_map(members, loads=()):
    """A link map of the linker's form: the archive members with their referrers, then the
    loaded files."""
    lines = ["Archive member included to satisfy reference by file (symbol)", ""]
    for archive, member, referrer in members:
        lines.append("%s(%s)" % (archive, member))
        lines.append("                              %s" % referrer)
    lines += ["", "Discarded input sections", "", "Memory Configuration", ""]
    lines += ["LOAD %s" % path for path in loads]
    lines.append("LOAD %s/libstdc++.a" % GCC)
    return "\n".join(lines) + "\n"


# (what, link map, the words the failure must hold, or None for a pass)
CASES = [
    ("libsupc++'s guard, kept out", link_map([(
        GCC + "/libsupc++.a", "guard.o", "presenter/libpresenter.a(typewriter.cpp.obj) "
        "(__cxa_guard_acquire)")]),
     ["links guard.o of %s/libsupc++.a" % GCC, "thread-safe initialization",
      "libpresenter.a(typewriter.cpp.obj) (__cxa_guard_acquire)"]),
    ("libsupc++'s operator new", link_map([(
        GCC + "/libsupc++.a", "new_op.o", "common/libcommon_text.a(text.cpp.obj) (_Znwj)")]),
     ["links new_op.o of %s/libsupc++.a" % GCC, "(_Znwj)"]),
    ("libsupc++'s exception handling", link_map([(
        GCC + "/libsupc++.a", "eh_personality.o",
        "common/libcommon_files.a(files.cpp.obj) (__gxx_personality_v0)")]),
     ["links eh_personality.o", "exception handling", "(__gxx_personality_v0)"]),
    ("libgcc_eh's unwinder", link_map([(
        GCC + "/libgcc_eh.a", "unwind-dw2.o",
        "%s/libsupc++.a(eh_throw.o) (_Unwind_RaiseException)" % GCC)]),
     ["links unwind-dw2.o of %s/libgcc_eh.a" % GCC, "libsupc++.a(eh_throw.o) "
      "(_Unwind_RaiseException)"]),
    ("a libstdc++ member not in the table", link_map([(
        GCC + "/libstdc++.a", "list.o", "presenter/libpresenter.a(a.cpp.obj) (_ZNSt8__detail)")]),
     ["links list.o of %s/libstdc++.a" % GCC, "not in the table"]),
    ("a libmingwex member not in the table", link_map([(
        MINGW + "/libmingwex.a", "lib32_libmingwex_a-strtof.o",
        "fetcher/libfetcher.a(b.cpp.obj) (strtof)")]),
     ["links lib32_libmingwex_a-strtof.o", "libmingwex.a", "(strtof)"]),
    ("an import library the table does not know", link_map([(
        MINGW + "/libgdi32.a", "libgdi32s00012.o", "presenter/libpresenter.a(c.cpp.obj) "
        "(_TextOutA@20)")]),
     ["links libgdi32s00012.o", "libgdi32.a", "(_TextOutA@20)"]),
    ("a start-up file the table does not know", link_map([], [MINGW + "/crt1.o"]),
     ["links crt1.o of"]),
    ("the table's members, an import stub, the start-up files and the project's archives",
     link_map([(GCC + "/libstdc++.a", "tree.o", "common/libcommon_text.a(x.cpp.obj) (_ZSt18)"),
               (MINGW + "/libmingwex.a", "lib32_libmingwex_a-gdtoa.o",
                MINGW + "/libmingwex.a(lib32_libmingwex_a-mingw_pformat.o) (__gdtoa)"),
               (MINGW + "/libkernel32.a", "libkernel32s00135.o",
                "common/libcommon_files.a(y.cpp.obj) (_CloseHandle@4)"),
               ("common/libcommon_text.a", "text.cpp.obj", "presenter/main.cpp.obj (_text)")],
              [MINGW + "/crt2.o", GCC + "/crtbegin.o", GCC + "/crtend.o"]), None),
    ("no link map", "LOAD x.o\n", ["no link map"]),
]


def table_failures():
    """The table's entries each given to the component whose folders hold their sources, and a
    table with nearbyint.o given to gdtoa refused."""
    failures = ["the table: %s" % line for line in
                table.misplaced(dict(table.LINKED, **table.LINUX_LINKED))]
    wrong = dict(table.LINKED)
    key = "libmingwex.a(lib32_libmingwex_a-nearbyint.o)"
    wrong[key] = ("gdtoa",) + wrong[key][1:]
    if not any(line.startswith(key) for line in table.misplaced(wrong)):
        failures.append("nearbyint.o given to gdtoa: not refused")
    return failures


def main():
    failures = []
    for what, text, words in CASES:
        found, _ = map_failures("showstop", text)
        print("%s: %s" % (what, "; ".join(found) or "passes"))
        if words is None and found:
            failures.append("%s: fails: %s" % (what, found))
        if words is not None:
            if len(found) != 1:
                failures.append("%s: %d failures, not one: %s" % (what, len(found), found))
            elif not all(word in found[0] for word in words):
                failures.append("%s: %r does not say %r" % (what, found[0], words))
    failures += table_failures()
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
