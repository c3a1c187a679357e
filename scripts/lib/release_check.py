# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The checks of scripts/rebuild.sh, each printing a line "  WHAT: how it differs" for each
difference it finds (nothing when all holds):

    release_check.py folder DIST [KEYRING]
        the folder holds a release's files, each once, and nothing else; SHA256SUMS lists each
        of them (but itself and its signature) with the folder's file's sum, and the SBOM and
        the buildinfo give the files they list the same sums; SHA256SUMS.asc, when there,
        verifies (gpgv with KEYRING, else gpg --verify with the user's keyring);
    release_check.py compare DIST REBUILT
        each file of a release that a rebuild makes alike is the rebuild's, byte for byte; for
        one that differs, diffoscope names each member that differs, down to the innermost
        archive, and each member that one side alone holds;
    release_check.py packages BUILDINFO [REBUILT_BUILDINFO]
        each package of the buildinfo's Installed-Build-Depends is installed here in its
        version (for the architecture it names, else the machine's), the Python of the
        release's scripts is the same, and (with the rebuild's buildinfo) its fields
        Build-Architecture, Build-Origin, Release-Python and Environment are the rebuild's;
    release_check.py listed BUILDINFO REBUILT_BUILDINFO
        each package the rebuild used is in the buildinfo."""

import hashlib
import json
import os
import subprocess
import sys

from debian import deb822

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import third_party  # noqa: E402

SUMS = "SHA256SUMS"
SIGNATURE = "SHA256SUMS.asc"
# The files that record one build and are not made alike again: the buildinfo (its date, its
# folder), so SHA256SUMS, which lists its sum, and the signature (its time).
RECORDS = (".buildinfo", SUMS, SIGNATURE)


def release_files(source, version):
    """The files of a release of that source and version, SHA256SUMS's signature aside."""
    name = "%s-%s" % (source, version)
    return [name + "-windows.zip", name + "-linux-x86_64.tar.gz", name + ".tar.gz",
            name + "-host-developers.txt", name + ".buildinfo", name + ".spdx.json", SUMS]


def sha256_of(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def read_sums(path):
    """{file: sum} of a sha256sum listing, and its lines that are no "SUM  FILE"."""
    sums, bad = {}, []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.rstrip("\n").split("  ", 1)
            if len(parts) == 2 and len(parts[0]) == 64:
                sums[parts[1].lstrip("*")] = parts[0]
            elif line.strip():
                bad.append(line.strip())
    return sums, bad


def buildinfo_of(dist):
    names = [n for n in sorted(os.listdir(dist)) if n.endswith(".buildinfo")]
    if len(names) != 1:
        return None, None
    with open(os.path.join(dist, names[0]), encoding="utf-8") as f:
        return names[0], deb822.Deb822(f)


def folder(dist, keyring=None):
    lines = []
    name, buildinfo = buildinfo_of(dist)
    if buildinfo is None:
        return ["  the folder: no one .buildinfo to tell its release"]
    wanted = release_files(buildinfo["Source"], buildinfo["Version"])
    present = sorted(os.listdir(dist))
    for file in wanted:
        if file not in present:
            lines.append("  %s: missing from the folder" % file)
    for file in present:
        if file not in wanted and file != SIGNATURE:
            lines.append("  %s: in the folder, not a file of the release" % file)
    sums, bad = read_sums(os.path.join(dist, SUMS)) if SUMS in present else ({}, [])
    for line in bad:
        lines.append("  %s: a line that is no sum and file name: %s" % (SUMS, line))
    for file in wanted:
        if file == SUMS:
            continue
        if file not in sums:
            lines.append("  %s: no line for %s" % (SUMS, file))
        elif file in present and sha256_of(os.path.join(dist, file)) != sums[file]:
            lines.append("  %s: not the SHA-256 that %s lists" % (file, SUMS))
    for file in sums:
        if file not in wanted or file == SUMS:
            lines.append("  %s: lists %s, not a file of the release" % (SUMS, file))
    spdx = buildinfo["Source"] + "-" + buildinfo["Version"] + ".spdx.json"
    if spdx in present:
        try:
            with open(os.path.join(dist, spdx), encoding="utf-8") as f:
                document = json.load(f)
        except ValueError as failure:
            lines.append("  %s: no JSON (%s)" % (spdx, failure))
            document = {}
        for record in document.get("packages", []):
            # The archives and the sources; the programs inside them are not the folder's.
            file = record.get("packageFileName")
            for checksum in record.get("checksums", []):
                if file in wanted and checksum.get("algorithm") == "SHA256" and (
                        file not in sums or checksum.get("checksumValue") != sums[file]):
                    lines.append("  %s: gives %s another SHA-256 than %s" % (spdx, file, SUMS))
    for entry in buildinfo.get("Checksums-Sha256", "").strip().splitlines():
        checksum, _, file = entry.split()
        if file not in sums or sums[file] != checksum:
            lines.append("  %s: gives %s another SHA-256 than %s" % (name, file, SUMS))
    if SIGNATURE in present and SUMS in present:
        if keyring:
            command = ["gpgv", "--keyring", os.path.abspath(keyring)]
        else:
            command = ["gpg", "--batch", "--verify"]
        result = subprocess.run(command + [os.path.join(dist, SIGNATURE), os.path.join(dist, SUMS)],
                                capture_output=True, text=True)
        if result.returncode != 0:
            said = [line for line in result.stderr.splitlines() if line.strip()]
            lines.append("  %s: the signature of %s does not verify (%s)"
                         % (SIGNATURE, SUMS, said[-1] if said else "exit code %d"
                            % result.returncode))
        else:
            good = [line.split("gpg: ", 1)[-1].split("gpgv: ", 1)[-1]
                    for line in result.stderr.splitlines() if "Good signature" in line]
            print("signature: %s" % (good[0] if good else "verified"))
    return lines


def is_member(node):
    """A node of diffoscope's report that is a file of an archive, not one of its tools'
    listings ("zipinfo {}", "file list")."""
    name = node.get("source1") or ""
    return name == node.get("source2") and " " not in name and "{}" not in name


def differing_members(node, inside=""):
    """The members that differ in diffoscope's JSON report, and those one side alone holds (the
    "file list" comparison), each with the path of archives it is in."""
    found = []
    for child in node.get("details", []):
        name = child.get("source1") or ""
        if child.get("source1") == "file list":
            for line in (child.get("unified_diff") or "").splitlines():
                if line[:1] in "+-" and not line.startswith(("+++", "---")):
                    found.append("%s%s (%s)" % (inside, line[1:].strip(),
                                                "only in the rebuild" if line[0] == "+"
                                                else "only in the folder's"))
        elif is_member(child):
            deeper = differing_members(child, inside + name + ": ")
            found += deeper or [inside + name]
        else:
            found += differing_members(child, inside)
    return found


def compare(dist, rebuilt):
    lines = []
    name, buildinfo = buildinfo_of(dist)
    if buildinfo is None:
        return ["  the folder: no one .buildinfo to tell its release"]
    for file in release_files(buildinfo["Source"], buildinfo["Version"]):
        if file.endswith(RECORDS):
            continue
        mine, theirs = os.path.join(dist, file), os.path.join(rebuilt, file)
        if not os.path.exists(theirs):
            lines.append("  %s: not made again" % file)
            continue
        if not os.path.exists(mine) or sha256_of(mine) == sha256_of(theirs):
            continue
        result = subprocess.run(["diffoscope", "--json", "-", "--exclude-directory-metadata",
                                 "yes", mine, theirs], capture_output=True, text=True)
        members = []
        if result.stdout.strip() and file.endswith((".zip", ".tar.gz")):
            try:
                members = differing_members(json.loads(result.stdout))
            except ValueError:
                pass
        lines.append("  %s: differs from the rebuild's%s" % (
            file, ", in " + "; ".join(members) if members else ""))
    return lines


def depends(buildinfo):
    """{PACKAGE[:ARCH]: version} of Installed-Build-Depends."""
    found = {}
    for entry in buildinfo.get("Installed-Build-Depends", "").replace("\n", " ").split(","):
        parts = entry.split()
        if len(parts) == 3 and parts[1] == "(=":
            found[parts[0]] = parts[2].rstrip(")")
    return found


def installed(package):
    """The version installed here of "PACKAGE" (the machine's architecture or all) or
    "PACKAGE:ARCH"."""
    name, _, architecture = package.partition(":")
    out = subprocess.run(["dpkg-query", "-W",
                          "-f=${Package}\t${Architecture}\t${Version}\t${Status}\n", name],
                         capture_output=True, text=True).stdout
    return third_party.version_of_architecture(out, architecture or
                                               third_party.build_architecture())


def packages(path, rebuilt_path=None):
    lines = []
    with open(path, encoding="utf-8") as f:
        buildinfo = deb822.Deb822(f)
    recorded = depends(buildinfo)
    for package, version in sorted(recorded.items()):
        here = installed(package)
        if here != version:
            lines.append("  %s: buildinfo %s, here %s" % (package, version,
                                                          here or "not installed"))
    if rebuilt_path and os.path.exists(rebuilt_path):
        with open(rebuilt_path, encoding="utf-8") as f:
            rebuilt = deb822.Deb822(f)
        for field in ("Build-Architecture", "Build-Origin", "Release-Python", "Environment"):
            if buildinfo.get(field, "").strip() != rebuilt.get(field, "").strip():
                lines.append("  %s: buildinfo %s, here %s" % (
                    field, " ".join(buildinfo.get(field, "none").split()),
                    " ".join(rebuilt.get(field, "none").split())))
    return lines


def listed(path, rebuilt_path):
    """The packages the rebuild used that the buildinfo does not list: a buildinfo without them
    is no true record of the build."""
    with open(path, encoding="utf-8") as f:
        recorded = depends(deb822.Deb822(f))
    if not os.path.exists(rebuilt_path):
        return []
    with open(rebuilt_path, encoding="utf-8") as f:
        used = depends(deb822.Deb822(f))
    return ["  %s: lists no %s, which the rebuild used" % (os.path.basename(path), package)
            for package in sorted(set(used) - set(recorded))]


def main():
    checks = {"folder": folder, "compare": compare, "packages": packages, "listed": listed}
    if len(sys.argv) < 3 or sys.argv[1] not in checks:
        print(__doc__, file=sys.stderr)
        return 2
    check = checks[sys.argv[1]]
    lines = check(*sys.argv[2:])
    for line in lines:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
