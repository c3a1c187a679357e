"""The Windows programs link only the C++ runtime's members they are meant to: the link map of
each shipped program names every archive member of libstdc++, libsupc++, libgcc and libgcc_eh
that went in, and each must be on the allow-list below. A member that is not fails the test by
name, with what it is when it is one of the runtime pieces the programs keep out
(common/runtime/README.md says how they are kept out, and what to look at when one is back).

    runtime_members.py MAP...

MAP are the link maps the shipped programs' links write (-Wl,-Map)."""

import os
import re
import sys

RUNTIME_ARCHIVES = ("libstdc++.a", "libsupc++.a", "libgcc.a", "libgcc_eh.a")

# What the programs may link of the runtime: compiler helpers, and the red-black tree of
# std::map and std::set.
ALLOWED = {
    "libgcc.a(_chkstk_ms.o)": "the stack probe of large frames",
    "libgcc.a(_ctors.o)": "the constructor and destructor lists",
    "libgcc.a(_divdi3.o)": "64-bit division",
    "libgcc.a(_divmoddi4.o)": "64-bit division",
    "libgcc.a(_moddi3.o)": "64-bit remainder",
    "libgcc.a(_udivdi3.o)": "64-bit division",
    "libgcc.a(_udivmoddi4.o)": "64-bit division",
    "libgcc.a(_umoddi3.o)": "64-bit remainder",
    "libstdc++.a(tree.o)": "std::map's and std::set's tree",
}

# Members the runtime room keeps out, and what brings each back.
KEPT_OUT = {
    "string-inst.o": "std::string's members instantiated in the library: "
                     "string_members_compiled_in.hpp no longer takes effect",
    "functexcept.o": "the library's throw helpers: a std::__throw_* the programs do not replace",
    "vterminate.o": "the default terminate handler, which prints the exception's type",
    "cp-demangle.o": "the demangler, which only the default terminate handler uses",
    "new_op.o": "the library's operator new, which throws std::bad_alloc",
    "guard.o": "thread-safe initialization of local statics (-fno-threadsafe-statics is gone)",
    "eh_personality.o": "exception handling: code compiled with exceptions",
    "eh_throw.o": "a throw: code compiled with exceptions",
    "tinfo.o": "run-time type information",
}

MAP_SECTION = "Archive member included to satisfy reference by file (symbol)"
MEMBER = re.compile(r"^(\S+)\(([^()]+)\)")


def runtime_members(map_text):
    """The runtime archives' members that the link took, as "archive(member)", each with what
    referred to it first: "file (symbol)"."""
    if MAP_SECTION not in map_text:
        return None
    section = map_text.split(MAP_SECTION, 1)[1]
    members = {}
    member = None
    for line in section.splitlines():
        if line.startswith(("Discarded input sections", "Allocating common symbols",
                            "Memory Configuration")):
            break
        found = MEMBER.match(line)
        if found:
            member = None
            if os.path.basename(found.group(1)) in RUNTIME_ARCHIVES:
                member = "%s(%s)" % (os.path.basename(found.group(1)), found.group(2))
                members[member] = line[found.end():].strip()
        elif member is not None and line.strip() and not members[member]:
            # A long member name puts its referrer on the next line.
            members[member] = line.strip()
    return members


def short(referrer):
    """The referrer without the folders of the toolchain's archives."""
    return re.sub(r"\S*/(lib[^/()]*\.a\()", r"\1", referrer)


def searched_runtime(map_text):
    """True when the link searched libstdc++: the map is of a C++ program's link."""
    return re.search(r"^LOAD \S*libstdc\+\+\.a$", map_text, re.MULTILINE) is not None


def main():
    maps = sys.argv[1:]
    if not maps:
        print("no link maps given")
        return 1
    failed = False
    for path in maps:
        name = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8", errors="replace") as f:
            map_text = f.read()
        members = runtime_members(map_text)
        if members is None or not searched_runtime(map_text):
            print("%s: %s is no link map of a C++ program's link" % (name, path))
            failed = True
            continue
        print("%s: %s" % (name, ", ".join(sorted(members)) or "no runtime member"))
        for member in sorted(members.keys() - ALLOWED.keys()):
            archive_member = member.split("(", 1)[1].rstrip(")")
            why = KEPT_OUT.get(archive_member, "not on the allow-list")
            print("%s: links %s: %s (for %s)" % (name, member, why, short(members[member])))
            failed = True
    if failed:
        print("see common/runtime/README.md")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
