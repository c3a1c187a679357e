# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Finishes the buildinfo that dpkg-genbuildinfo wrote (on standard input) for a release, on
standard output:

- Installed-Build-Depends, one entry per package and architecture, each with the version of the
  architecture it names: dpkg-genbuildinfo writes a dependency that names no architecture with
  the version of the first installed architecture it finds, which on a machine with libc6 for
  amd64 and for i386 (beside Wine) may be the i386 one. Here a package without a qualifier is
  the build architecture's (or architecture-independent), as in Debian's buildinfo files, and
  one of another architecture is written "PACKAGE:ARCH";
- Architecture, which dpkg-genbuildinfo takes from .deb files (a release makes none): the
  build's;
- the release's own fields after Version: Commit, Commit-Time, Release-Python.

    buildinfo_fields.py COMMIT EPOCH PYTHON < FROM-DPKG-GENBUILDINFO > BUILDINFO"""

import platform
import subprocess
import sys
import time

from debian import deb822


def installed_versions():
    """{(package, architecture): version} of every installed package, from dpkg's database."""
    out = subprocess.run(["dpkg-query", "-W",
                          "-f=${Package}\t${Architecture}\t${Version}\t${db:Status-Abbrev}\n"],
                         check=True, capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        package, architecture, version, status = line.split("\t")
        if status.startswith("ii"):
            found[(package, architecture)] = version
    return found


def depends(names, versions, architecture):
    """The entries of Installed-Build-Depends, "PACKAGE (= VERSION)", sorted, each package
    once per architecture, from names "PACKAGE" or "PACKAGE:ARCH" (dpkg-genbuildinfo's, whose
    versions are not trusted): a name without an architecture is the build architecture's
    package, else the architecture-independent one; a name of the build architecture is
    written without it."""
    entries = {}
    for name in names:
        package, _, wanted = name.partition(":")
        for candidate in ([wanted] if wanted else [architecture, "all"]):
            if (package, candidate) in versions:
                qualified = package if candidate in (architecture, "all") else name
                entries[qualified] = versions[(package, candidate)]
                break
        else:
            raise ValueError("%s is not installed for %s" % (name, wanted or architecture))
    return ["%s (= %s)" % (name, entries[name]) for name in sorted(entries)]


def finish(text, commit, epoch, python, versions, architecture, python_package):
    fields = deb822.Deb822(text)
    names = [entry.split()[0] for entry in fields["Installed-Build-Depends"].replace(
        "\n", " ").split(",") if entry.strip()]
    out = deb822.Deb822()
    for key in fields:
        value = fields[key]
        if key == "Binary" and not value.strip():
            continue
        if key == "Architecture":
            continue
        if key == "Version":
            out["Architecture"] = fields.get("Architecture", "").strip() or architecture
        if key == "Installed-Build-Depends":
            value = "\n " + ",\n ".join(depends(names, versions, architecture))
        out[key] = value
        if key == "Version":
            out["Commit"] = commit
            out["Commit-Time"] = "%s (%d)" % (
                time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(epoch)), epoch)
            package, version = python_package
            out["Release-Python"] = "%s %s (%s %s)" % (python, platform.python_version(),
                                                      package, version)
    return out.dump()


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    commit, epoch, python = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    architecture = subprocess.run(["dpkg", "--print-architecture"], check=True,
                                  capture_output=True, text=True).stdout.strip()
    versions = installed_versions()
    resolved = subprocess.run(["readlink", "-f", python], check=True, capture_output=True,
                              text=True).stdout.strip()
    owner = subprocess.run(["dpkg-query", "-S", resolved], check=True, capture_output=True,
                           text=True).stdout.split(":")[0]
    python_package = (owner, versions.get((owner, architecture)) or versions[(owner, "all")])
    try:
        sys.stdout.write(finish(sys.stdin.read(), commit, epoch, python, versions, architecture,
                                python_package))
    except ValueError as failure:
        print("buildinfo_fields.py: %s" % failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
