# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The Debian packages a release's build really used, found from what the build trees record:
the programs the configuration chose (each tree's CMakeCache.txt and its compilers' files) and
the compiler drivers' own programs (cc1plus, as, ld), every system header a compile read (ninja's
dependency log), every file of the toolchain a shipped program's link took (its link map), the
archivers, and the Python that runs the release's scripts with the modules they import. Each
file is mapped to its package with dpkg -S. scripts/buildinfo.sh gives them to
dpkg-genbuildinfo, which adds what they depend on.

    build_packages.py TREE...     prints "PACKAGE:ARCHITECTURE" lines, sorted"""

import glob
import os
import re
import subprocess
import sys

# The programs the release runs besides the build's: the archivers, the sums, the clone.
RELEASE_PROGRAMS = ("zip", "tar", "gzip", "git", "sha256sum", "sed", "find", "touch", "bash",
                    "dpkg-genbuildinfo", "dpkg-shlibdeps", "gpg")
# The modules the release's scripts import that are not Python's own.
RELEASE_MODULES = ("debian", "license_expression")
RELEASE_PYTHON = "/usr/bin/python3"
SOURCE = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def cache_programs(tree):
    """The programs a tree's configuration chose."""
    found = []
    with open(os.path.join(tree, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            match = re.match(r"^CMAKE_(?:AR|RANLIB|STRIP|LINKER|OBJCOPY|COMMAND|MAKE_PROGRAM)"
                             r":(?:FILEPATH|INTERNAL)=(/\S+)$", line.strip())
            if match:
                found.append(match.group(1))
    for path in glob.glob(os.path.join(tree, "CMakeFiles", "*", "CMake*Compiler.cmake")):
        with open(path, encoding="utf-8") as f:
            found += re.findall(r'^set\(CMAKE_(?:CXX|C|RC)_COMPILER "(/[^"]+)"\)$', f.read(),
                                re.MULTILINE)
    for compiler in [p for p in found if re.search(r"g\+\+|gcc|/c\+\+$|/cc$", p)]:
        for program in ("cc1plus", "as", "ld", "collect2"):
            out = subprocess.run([compiler, "-print-prog-name=" + program], capture_output=True,
                                 text=True).stdout.strip()
            if out.startswith("/"):
                found.append(out)
    return found


def headers(tree):
    """The system headers that the tree's compiles read."""
    out = subprocess.run(["ninja", "-C", tree, "-t", "deps"], check=True, capture_output=True,
                         text=True).stdout
    return sorted({line.strip() for line in out.splitlines() if line.startswith("    /")})


def linked(tree):
    """The toolchain's files that the shipped programs' links took."""
    found = set()
    for path in glob.glob(os.path.join(tree, "link_maps", "*.map")):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        found.update(re.findall(r"^LOAD (/\S+)$", text, re.MULTILINE))
        found.update(re.findall(r"^(/\S+\.a)\(", text, re.MULTILINE))
    return sorted(found)


def which(program):
    for folder in os.environ.get("PATH", "/usr/bin:/bin").split(":") + ["/usr/bin", "/bin"]:
        path = os.path.join(folder, program)
        if os.access(path, os.X_OK) and path.startswith(("/usr/bin", "/bin", "/usr/sbin")):
            return path
    return None


def python_files():
    """The release's Python and the files of the modules its scripts import."""
    out = subprocess.run([RELEASE_PYTHON, "-c", "import sys, importlib\n"
                          "print(sys.executable)\n"
                          "for m in sys.argv[1:]: print(importlib.import_module(m).__file__)"]
                         + list(RELEASE_MODULES), check=True, capture_output=True,
                         text=True).stdout
    return out.split()


def spellings(path):
    """The names dpkg may know a file by: as given, resolved, and either side of the merged
    /usr (dpkg keeps a file of /bin as /bin, and /usr/lib/x as /usr/lib/x)."""
    names = {os.path.normpath(path), os.path.realpath(path)}
    for name in list(names):
        if name.startswith("/usr/") and name.split("/")[2] in ("bin", "sbin", "lib", "lib64"):
            names.add(name[4:])
        elif name.split("/")[1] in ("bin", "sbin", "lib", "lib64"):
            names.add("/usr" + name)
    return names


def packages_of(paths):
    """{path: "PACKAGE:ARCHITECTURE"} of the files dpkg knows, in one dpkg -S run."""
    names = sorted({n for p in paths for n in spellings(p)})
    out = subprocess.run(["dpkg-query", "-S"] + names, capture_output=True, text=True).stdout
    owners = {}
    for line in out.splitlines():
        found, _, path = line.rpartition(": ")
        if found and "diversion" not in found:
            owners[path] = found.split(", ")[0]
    return {p: {owners[n] for n in spellings(p) if n in owners} for p in paths}


def qualified(package, architecture):
    """PACKAGE:ARCHITECTURE of dpkg -S's answer (which leaves out the architecture of a package
    of one architecture)."""
    if ":" in package:
        return package
    listing = subprocess.run(["dpkg-query", "-W", "-f=${Architecture}\n", package],
                             capture_output=True, text=True).stdout.split()
    return "%s:%s" % (package, architecture if architecture in listing else listing[0])


def used_packages(trees):
    paths = []
    for tree in trees:
        paths += cache_programs(tree) + headers(tree) + linked(tree)
    paths += [p for p in (which(program) for program in RELEASE_PROGRAMS) if p]
    paths += python_files()
    # The project's own sources and the files the build made are no package's.
    own = tuple(os.path.realpath(t) + "/" for t in trees) + (SOURCE + "/",)
    owners = packages_of([p for p in paths if not os.path.realpath(p).startswith(own)])
    unowned = sorted(p for p, found in owners.items() if not found)
    architecture = subprocess.run(["dpkg", "--print-architecture"], check=True,
                                  capture_output=True, text=True).stdout.strip()
    return sorted({qualified(o, architecture) for found in owners.values() for o in found}), unowned


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    packages, unowned = used_packages(sys.argv[1:])
    for path in unowned:
        print("build_packages.py: %s is in no Debian package" % path, file=sys.stderr)
    print("\n".join(packages))
    return 0


if __name__ == "__main__":
    sys.exit(main())
