# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Upstream's own files of a toolchain package, from Debian's source package of the installed
version: the notices the Windows programs must carry are those of upstream's files (their
copyright lines word for word), which Debian's binary packages do not install.

The source package is fetched once into the build tree (build/sources/SOURCE_VERSION), with
apt-get source --download-only and a deb-src list of its own (the same archives and suites as
the system's deb lines, with their keys) under a private Dir::Etc, so the system's lists stay as
they are. apt checks each file against the archive's signed index; then the .dsc's signature is
checked with gpgv against Debian's developer keyrings (as dscverify does) and each file of it
against the .dsc's SHA-256. A fetch or check that fails stops the notices.

    upstream_sources.py PACKAGE PATH...   prints the files' texts (a check of the fetch)"""

import fcntl
import glob
import hashlib
import os
import subprocess
import sys
import tarfile

from debian import deb822

SOURCE_DIR = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CACHE = os.path.join(SOURCE_DIR, "build", "sources")
KEYRINGS = ("/usr/share/keyrings/debian-keyring.gpg", "/usr/share/keyrings/debian-maintainers.gpg",
            "/usr/share/keyrings/debian-nonupload.gpg")
SYSTEM_SOURCES = ("/etc/apt/sources.list.d", "/etc/apt/sources.list")


class SourceError(Exception):
    pass


def source_of(package):
    """(source package, source version) of an installed binary package."""
    out = subprocess.run(["dpkg-query", "-W", "-f=${source:Package}\t${source:Version}", package],
                         capture_output=True, text=True)
    if out.returncode != 0 or "\t" not in out.stdout:
        raise SourceError("%s is not installed" % package)
    return tuple(out.stdout.split("\t"))


def deb_src_entries():
    """The system's deb entries as deb-src ones (deb822 .sources files and one-line lists)."""
    entries = []
    for path in sorted(glob.glob(os.path.join(SYSTEM_SOURCES[0], "*.sources"))):
        with open(path, encoding="utf-8") as f:
            for stanza in deb822.Deb822.iter_paragraphs(f):
                if "deb" in stanza.get("Types", "").split() and stanza.get("Enabled", "yes") != "no":
                    stanza["Types"] = "deb-src"
                    entries.append(stanza.dump())
    lists = [SYSTEM_SOURCES[1]] + sorted(glob.glob(os.path.join(SYSTEM_SOURCES[0], "*.list")))
    for path in lists:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                for line in f:
                    if line.split()[:1] == ["deb"]:
                        words = line.split()[1:]
                        options = words.pop(0) if words and words[0].startswith("[") else ""
                        entries.append("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n%s"
                                       % (words[0], words[1], " ".join(words[2:]),
                                          "Signed-By: %s\n" % options.split("signed-by=")[1]
                                          .rstrip("]").split()[0] if "signed-by=" in options
                                          else ""))
    return entries


def run(command, what):
    result = subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        raise SourceError("%s failed (%s): %s" % (what, " ".join(command[:2]),
                                                  (result.stderr or result.stdout).strip()[-400:]))
    return result.stdout


def verified(folder, source, version):
    """The .dsc of the fetched source package, when its signature and files check."""
    upstream_version = version.split(":")[-1]
    dsc_path = os.path.join(folder, "%s_%s.dsc" % (source, upstream_version))
    if not os.path.exists(dsc_path):
        return None
    command = ["gpgv"] + [a for k in KEYRINGS if os.path.exists(k) for a in ("--keyring", k)]
    run(command + [dsc_path], "the signature of %s" % os.path.basename(dsc_path))
    with open(dsc_path, encoding="utf-8") as f:
        dsc = deb822.Dsc(f)
    for entry in dsc["Checksums-Sha256"]:
        path = os.path.join(folder, entry["name"])
        with open(path, "rb") as f:
            if hashlib.sha256(f.read()).hexdigest() != entry["sha256"]:
                raise SourceError("%s: not the SHA-256 its .dsc gives" % path)
    return dsc


def fetch(package):
    """The folder of the verified source package of an installed package, fetched when not yet
    in the build tree."""
    source, version = source_of(package)
    folder = os.path.join(CACHE, "%s_%s" % (source, version.replace(":", "%3a")))
    os.makedirs(folder, exist_ok=True)
    if verified(folder, source, version) is not None:
        return folder, source
    apt = os.path.join(CACHE, "apt")
    for sub in ("parts", "lists/partial", "cache/archives/partial"):
        os.makedirs(os.path.join(apt, sub), exist_ok=True)
    with open(os.path.join(apt, "parts", "deb-src.sources"), "w", encoding="utf-8") as f:
        f.write("\n".join(deb_src_entries()))
    options = ["-o", "Dir::Etc::SourceList=/dev/null",
               "-o", "Dir::Etc::SourceParts=" + os.path.join(apt, "parts"),
               "-o", "Dir::State::Lists=" + os.path.join(apt, "lists"),
               "-o", "Dir::Cache=" + os.path.join(apt, "cache"),
               "-o", "APT::Sandbox::User=root", "-o", "Acquire::Retries=3"]
    run(["apt-get", "-q"] + options + ["update"], "apt-get update of the deb-src list")
    subprocess.run(["apt-get", "-q"] + options + ["source", "--download-only",
                                                  "%s=%s" % (source, version)],
                   cwd=folder, capture_output=True, text=True)
    if verified(folder, source, version) is None:
        raise SourceError("apt-get source %s=%s fetched no .dsc" % (source, version))
    return folder, source


_read = {}


def upstream_files(package, paths):
    """{path: text} of files of upstream's tree (paths below its top folder), from the orig
    tarball of the installed package's source package; a path it does not hold is left out."""
    key = (package, tuple(paths))
    if key in _read:
        return _read[key]
    os.makedirs(CACHE, exist_ok=True)
    # Checks that run at once (ctest -j) fetch and unpack one at a time.
    with open(os.path.join(CACHE, "lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        _read[key] = _upstream_files(package, paths)
    return _read[key]


def _upstream_files(package, paths):
    folder, source = fetch(package)
    extracted = os.path.join(folder, "upstream")
    missing = [p for p in paths if not os.path.exists(os.path.join(extracted, p))]
    if missing:
        origs = [p for p in glob.glob(os.path.join(folder, "%s_*.orig.tar.*" % source))
                 if not p.endswith(".asc")]
        if len(origs) != 1:
            raise SourceError("%s: no one orig tarball of %s" % (folder, source))
        with tarfile.open(origs[0]) as archive:
            for member in archive:
                inside = member.name.split("/", 1)[-1]
                if member.isfile() and inside in missing:
                    os.makedirs(os.path.dirname(os.path.join(extracted, inside)), exist_ok=True)
                    with archive.extractfile(member) as f, \
                            open(os.path.join(extracted, inside), "wb") as out:
                        out.write(f.read())
    found = {}
    for path in paths:
        full = os.path.join(extracted, path)
        if os.path.exists(full):
            with open(full, encoding="utf-8", errors="replace") as f:
                found[path] = f.read()
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        for path, text in upstream_files(sys.argv[1], sys.argv[2:]).items():
            print("== %s\n%s" % (path, text))
    except SourceError as failure:
        print("upstream_sources.py: %s" % failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
