# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""What the static Windows programs hold of other people's code: every object file of the
toolchain that a shipped program may link, whether an archive member or a start-up file that the
compiler driver loads, with its component, its source files in the upstream tree and its licence
as an SPDX expression. The link maps (-Wl,-Map) say what each program took; a linked file that
this table does not know stops the release checks (tests/shipping/runtime_members.py), and the
notices and the SBOM are made from what the table says of the files each program took.

The licences here are checked against Debian's copyright files at release time
(scripts/lib/copyright_files.py): a table that says one thing and the copyright file another
stops the release too. The source files are checked against the debugging information of the
archive members that carry it (tests/shipping/runtime_members.py --sources)."""

import os
import re

MINGW_COPYRIGHT = "/usr/share/doc/mingw-w64-common/copyright"
GCC_COPYRIGHT = "/usr/share/doc/gcc-mingw-w64-base/copyright"

# Component: (name in the notices, Debian package that installs its files, copyright file,
# upstream).
COMPONENTS = {
    "mingw-w64-startup": ("MinGW-w64 C run-time start-up", "mingw-w64-i686-dev",
                          MINGW_COPYRIGHT, "https://www.mingw-w64.org/"),
    "mingw-w64-crt": ("MinGW-w64 C run-time library", "mingw-w64-i686-dev",
                      MINGW_COPYRIGHT, "https://www.mingw-w64.org/"),
    "mingw-w64-printf": ("MinGW-w64 printf engine", "mingw-w64-i686-dev",
                         MINGW_COPYRIGHT, "https://www.mingw-w64.org/"),
    "gdtoa": ("gdtoa, David M. Gay's number conversions, in the MinGW-w64 C run-time",
              "mingw-w64-i686-dev", MINGW_COPYRIGHT, "https://www.netlib.org/fp/"),
    "mingw-w64-imports": ("MinGW-w64 import libraries of the Windows DLLs", "mingw-w64-i686-dev",
                          MINGW_COPYRIGHT, "https://www.mingw-w64.org/"),
    "libgcc": ("libgcc, the GCC low-level run-time library", "gcc-mingw-w64-i686-win32",
               GCC_COPYRIGHT, "https://gcc.gnu.org/"),
    "libstdc++": ("libstdc++, the GNU C++ library", "g++-mingw-w64-i686-win32",
                  GCC_COPYRIGHT, "https://gcc.gnu.org/"),
}

GCC_LICENCE = "GPL-3.0-or-later WITH GCC-exception-3.1"

# The Linux programs link the system's shared C and C++ libraries; what every such link still
# takes in statically is the GNU C Library's start-up files and its libc_nonshared.a, and GCC's
# start-up files. Component: as COMPONENTS.
LINUX_COMPONENTS = {
    "glibc-startup": ("GNU C Library start-up files and libc_nonshared.a", "libc6-dev",
                      "/usr/share/doc/libc6-dev/copyright", "https://www.gnu.org/software/libc/"),
    "libgcc-startup": ("GCC's start-up files (crtstuff)", "libgcc-12-dev",
                       "/usr/share/doc/libgcc-12-dev/copyright", "https://gcc.gnu.org/"),
}
ALL_COMPONENTS = dict(COMPONENTS, **LINUX_COMPONENTS)
# The GNU C Library's licence; its start-up files and libc_nonshared.a add the permission to
# link them into any program without restriction.
GLIBC_LICENCE = "LGPL-2.1-or-later"
# The linked file of a Linux program: as LINKED.
LINUX_LINKED = {
    "Scrt1.o": ("glibc-startup", ["csu/start.c", "sysdeps/x86_64/start.S"], GLIBC_LICENCE),
    "crti.o": ("glibc-startup", ["sysdeps/x86_64/crti.S"], GLIBC_LICENCE),
    "crtn.o": ("glibc-startup", ["sysdeps/x86_64/crtn.S"], GLIBC_LICENCE),
    "libc_nonshared.a(atexit.oS)": ("glibc-startup", ["stdlib/atexit.c"], GLIBC_LICENCE),
    "crtbeginS.o": ("libgcc-startup", ["libgcc/crtstuff.c"], GCC_LICENCE),
    "crtendS.o": ("libgcc-startup", ["libgcc/crtstuff.c"], GCC_LICENCE),
}

# The linked file: (component, source files in the upstream tree, licence). An archive member is
# "archive(member)"; a start-up file the driver loads is its file name.
LINKED = {
    "crt2.o": ("mingw-w64-startup", ["mingw-w64-crt/crt/crtexe.c"], "LicenseRef-public-domain"),
    "crtbegin.o": ("libgcc", ["libgcc/config/i386/cygming-crtbegin.c"], GCC_LICENCE),
    "crtend.o": ("libgcc", ["libgcc/config/i386/cygming-crtend.c"], GCC_LICENCE),
}
for _source in ("CRT_fp10", "_newmode", "cinitexe", "crt_handler", "dllargv", "gccmain", "merr",
                "mingw_helpers", "natstart", "pesect", "pseudo-reloc-list", "pseudo-reloc",
                "tlsmcrt", "tlssup", "tlsthrd", "usermatherr", "wildcard", "xncommod", "xtxtmode"):
    LINKED["libmingw32.a(lib32_libmingw32_a-%s.o)" % _source] = (
        "mingw-w64-startup", ["mingw-w64-crt/crt/%s.c" % _source], "LicenseRef-public-domain")
for _source in ("dmisc", "gdtoa", "gethex", "gmisc", "hd_init", "hexnan", "misc", "smisc",
                "strtodg", "sum"):
    LINKED["libmingwex.a(lib32_libmingwex_a-%s.o)" % _source] = (
        "gdtoa", ["mingw-w64-crt/gdtoa/%s.c" % _source], "LicenseRef-Lucent")
LINKED.update({
    "libmingwex.a(lib32_libmingwex_a-strtodnrp.o)": (
        "gdtoa", ["mingw-w64-crt/gdtoa/strtodnrp.c"], "LicenseRef-Lucent AND LicenseRef-David-Gay"),
    "libmingwex.a(lib32_libmingwex_a-mingw_pformat.o)": (
        "mingw-w64-printf", ["mingw-w64-crt/stdio/mingw_pformat.c"],
        "LicenseRef-Lucent AND LicenseRef-Keith-Marshall"),
    "libmingwex.a(lib32_libmingwex_a-mingw_snprintf.o)": (
        "mingw-w64-printf", ["mingw-w64-crt/stdio/mingw_snprintf.c"], "LicenseRef-Keith-Marshall"),
    "libmingwex.a(lib32_libmingwex_a-mingw_vsnprintf.o)": (
        "mingw-w64-printf", ["mingw-w64-crt/stdio/mingw_vsnprintf.c"],
        "LicenseRef-Keith-Marshall"),
    "libmingwex.a(lib32_libmingwex_a-nearbyint.o)": (
        "mingw-w64-crt", ["mingw-w64-crt/math/x86/nearbyint.S"], "ZPL-2.1"),
    "libmsvcrt.a(lib32_libmsvcrt_common_a-acrt_iob_func.o)": (
        "mingw-w64-crt", ["mingw-w64-crt/stdio/acrt_iob_func.c"], "ZPL-2.1"),
})
for _archive, _source in (("mingwex", "mingw_matherr"), ("mingwex", "strnlen"),
                          ("mingwex", "wcsnlen"), ("msvcrt_common", "mbrtowc"),
                          ("msvcrt_common", "wcrtomb"), ("msvcrt_extra", "___mb_cur_max_func"),
                          ("msvcrt_extra", "invalid_parameter_handler"),
                          ("msvcrt_extra", "lc_locale_func")):
    LINKED["lib%s.a(lib32_lib%s_a-%s.o)" % (_archive.split("_")[0], _archive, _source)] = (
        "mingw-w64-crt", ["mingw-w64-crt/misc/%s.c" % _source], "LicenseRef-public-domain")
LINKED.update({
    "libgcc.a(_chkstk_ms.o)": ("libgcc", ["libgcc/config/i386/cygwin.S"], GCC_LICENCE),
    "libstdc++.a(tree.o)": ("libstdc++", ["libstdc++-v3/src/c++98/tree.cc"], GCC_LICENCE),
})
for _helper in ("ctors", "divdi3", "divmoddi4", "moddi3", "udivdi3", "udivmoddi4", "umoddi3"):
    LINKED["libgcc.a(_%s.o)" % _helper] = ("libgcc", ["libgcc/libgcc2.c"], GCC_LICENCE)

# Where each component's sources are in upstream's trees: a linked file whose sources lie
# elsewhere is given to the wrong component (its notices and the SBOM would say so).
COMPONENT_FOLDERS = {
    "mingw-w64-startup": ("mingw-w64-crt/crt/",),
    "mingw-w64-crt": ("mingw-w64-crt/misc/", "mingw-w64-crt/math/", "mingw-w64-crt/stdio/acrt_"),
    "mingw-w64-printf": ("mingw-w64-crt/stdio/mingw_",),
    "gdtoa": ("mingw-w64-crt/gdtoa/",),
    "mingw-w64-imports": ("mingw-w64-crt/lib32/", "mingw-w64-crt/lib-common/"),
    "libgcc": ("libgcc/",),
    "libstdc++": ("libstdc++-v3/",),
    "glibc-startup": ("csu/", "sysdeps/", "stdlib/"),
    "libgcc-startup": ("libgcc/",),
}


def misplaced(linked):
    """A line for each entry of a table like LINKED whose sources are not in its component's
    folders."""
    return ["%s: given to %s, but its sources %s are not in %s" % (
        key, component, ", ".join(sources), ", ".join(COMPONENT_FOLDERS.get(component, ())))
        for key, (component, sources, _) in sorted(linked.items())
        if not all(s.startswith(COMPONENT_FOLDERS.get(component, ())) for s in sources)]


# Import libraries: every member is a stub that names one function of one DLL (the check makes
# sure a member taken under this rule holds nothing but import sections). The stubs are made
# from the DLL's definition file.
IMPORT_LIBRARIES = {
    "libkernel32.a": "mingw-w64-crt/lib32/kernel32.def",
    "libuser32.a": "mingw-w64-crt/lib32/user32.def",
    "libwinmm.a": "mingw-w64-crt/lib32/winmm.def",
    "libwsock32.a": "mingw-w64-crt/lib32/wsock32.def",
    "libmsvcrt.a": "mingw-w64-crt/lib-common/msvcrt.def.in",
}

# Members of the C++ and GCC run-times that the programs keep out (common/runtime/README.md), and
# what brings each back: the check names it so when one is linked.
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
    "unwind-dw2.o": "libgcc_eh's unwinder: code compiled with exceptions",
    "unwind-dw2-fde.o": "libgcc_eh's unwinder: code compiled with exceptions",
    "unwind-sjlj.o": "libgcc_eh's unwinder: code compiled with exceptions",
}

MAP_SECTION = "Archive member included to satisfy reference by file (symbol)"
MAP_SECTION_ENDS = ("Discarded input sections", "Allocating common symbols",
                    "Memory Configuration")
_MEMBER = re.compile(r"^(\S+)\(([^()]+)\)")
_LOAD = re.compile(r"^LOAD (/\S+\.o)$", re.MULTILINE)


def is_toolchain_file(path):
    """The toolchain's files have absolute paths in the map; the project's own archives and
    objects are in the build tree, named relative to it."""
    return path.startswith("/")


def linked_files(map_text):
    """The toolchain's files that the link took, {key: (path, what referred to it)}: archive
    members as "archive(member)" (with the file and symbol that brought each in), and start-up
    files as their file name (loaded by the driver, referred to by no one). None when the text
    is no link map of a link that searched archives."""
    if MAP_SECTION not in map_text:
        return None
    files = {}
    for found in _LOAD.finditer(map_text):
        path = os.path.normpath(found.group(1))
        files[os.path.basename(path)] = (path, "the compiler driver's start-up files")
    section = map_text.split(MAP_SECTION, 1)[1]
    key = None
    for line in section.splitlines():
        if line.startswith(MAP_SECTION_ENDS):
            break
        found = _MEMBER.match(line)
        if found:
            key = None
            if is_toolchain_file(found.group(1)):
                archive = os.path.normpath(found.group(1))
                key = "%s(%s)" % (os.path.basename(archive), found.group(2))
                files[key] = (archive, line[found.end():].strip())
        elif key is not None and line.strip() and not files[key][1]:
            # A long member name puts its referrer on the next line.
            files[key] = (files[key][0], line.strip())
    return files


def archive_of(key):
    return key.split("(", 1)[0] if "(" in key else None


def member_of(key):
    return key.split("(", 1)[1].rstrip(")") if "(" in key else key


def known(key, kind="windows"):
    """(component, sources, licence) of a linked file, or None when the table does not know it.
    An import library's members are known by their archive."""
    if kind == "linux":
        return LINUX_LINKED.get(key)
    if key in LINKED:
        return LINKED[key]
    archive = archive_of(key)
    if archive in IMPORT_LIBRARIES:
        return ("mingw-w64-imports", [IMPORT_LIBRARIES[archive]], "ZPL-2.1")
    return None


def unknown_files(program, files, kind="windows"):
    """A line for each linked file the table does not know: the file, its archive, what it is
    when the programs keep it out, and the file and symbol that brought it in."""
    lines = []
    for key, (path, referrer) in sorted(files.items()):
        if known(key, kind) is not None:
            continue
        member = member_of(key)
        why = KEPT_OUT.get(member, "not in the table of scripts/lib/runtime_components.py")
        lines.append("%s: links %s of %s: %s (for %s)" % (program, member, path, why,
                                                          short(referrer)))
    return lines


def short(referrer):
    """The referrer without the folders of the toolchain's archives."""
    return re.sub(r"\S*/(lib[^/()]*\.a\()", r"\1", referrer)


def components_of(files, kind="windows"):
    """{component: {"licences": set of licence expressions, "files": [keys], "sources": set}}
    of the known linked files."""
    held = {}
    for key in sorted(files):
        entry = known(key, kind)
        if entry is None:
            continue
        component, sources, licence = entry
        record = held.setdefault(component, {"licences": set(), "files": [], "sources": set()})
        record["licences"].add(licence)
        record["files"].append(key)
        record["sources"].update(sources)
    return held


def linked_summary(files):
    """The linked files by archive; an import library's stubs told as the library."""
    by_archive = {}
    for key in files:
        archive = archive_of(key)
        if archive is None:
            by_archive.setdefault(key, [])
        elif key not in LINKED and archive in IMPORT_LIBRARIES:
            by_archive.setdefault(archive, []).append("its import stubs")
        else:
            by_archive.setdefault(archive, []).append(member_of(key))
    return "; ".join(name + (": " + ", ".join(sorted(set(members))) if members else "")
                     for name, members in sorted(by_archive.items()))


def combined(expressions):
    """One expression of all the licences of a set of expressions joined by AND, each once."""
    terms = []
    for expression in sorted(expressions):
        for term in expression.split(" AND "):
            if term not in terms:
                terms.append(term)
    return " AND ".join(sorted(terms))


def licence_ids(expression):
    """The licence identifiers of an expression of AND, OR and WITH."""
    ids = []
    for word in expression.replace("(", " ").replace(")", " ").split():
        if word not in ("AND", "OR", "WITH") and word not in ids:
            ids.append(word)
    return ids
