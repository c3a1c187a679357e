# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Writes the SBOM of a release: an SPDX 2.3 document in JSON, of the source archive, each
release archive with its texts (SPDX files) and programs, each with its SHA-256 and each program
GENERATED_FROM the source archive; for each program the components it statically holds (from
its link map, scripts/lib/runtime_components.py: the run-time libraries of the Windows
programs, the start-up files of the Linux ones), with their licences as SPDX expressions and the
texts of the licences SPDX does not list; for each Linux program, DEPENDS_ON the system's
packages it needs at run time (dpkg-shlibdeps), with the version it was built with; and the
build's packages with their exact Debian versions, from the buildinfo. Debian's packages have
Debian as supplier and their version's page on snapshot.debian.org as download location; the
project's own have no address to give (NOASSERTION). The same inputs give the same bytes: its
time is the commit's.

    sbom.py --buildinfo FILE --link-maps windows=DIR --link-maps linux=DIR
            --archive ZIP --archive TAR_GZ --source-archive TAR_GZ > FILE.spdx.json"""

import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile
from urllib.parse import quote

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import copyright_files  # noqa: E402
import runtime_components as table  # noqa: E402
import third_party  # noqa: E402

AUTHORS = "the showstop and webfetch authors"
DEBIAN = "Debian"


def spdx_id(*words):
    return "SPDXRef-" + "-".join(re.sub(r"[^A-Za-z0-9.]", "-", w.replace("+", "plus"))
                                 for w in words)


def read_buildinfo(path):
    """(fields, {package: version}) of a buildinfo; a package of another architecture than the
    build's keeps its qualifier ("libc6:i386")."""
    from debian import deb822
    with open(path, encoding="utf-8") as f:
        fields = deb822.Deb822(f)
    packages = {}
    for entry in fields.get("Installed-Build-Depends", "").replace("\n", " ").split(","):
        found = re.match(r"^\s*(\S+) \(= (\S+)\)\s*$", entry)
        if found:
            packages[found.group(1)] = found.group(2)
    return dict(fields), packages


def members_of(archive):
    """[(path in the archive, bytes)] of its files, in its order."""
    found = []
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as z:
            for info in z.infolist():
                if not info.filename.endswith("/"):
                    found.append((info.filename, z.read(info)))
    else:
        with tarfile.open(archive, "r:gz") as t:
            for info in t.getmembers():
                if info.isfile():
                    found.append((info.name, t.extractfile(info).read()))
    return found


def programs_of(archive):
    """[(name, bytes)] of the programs in a release archive, in its order."""
    return [(os.path.basename(n), d) for n, d in members_of(archive) if not n.endswith(".txt")]


def texts_of(archive):
    """[(path in the archive, bytes)] of the texts in a release archive."""
    return [(n, d) for n, d in members_of(archive) if n.endswith(".txt")]


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def purl(package, version):
    name, _, architecture = package.partition(":")
    return {"referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
            "referenceLocator": "pkg:deb/debian/%s@%s%s" % (
                name, quote(version, safe=""), "?arch=" + architecture if architecture else "")}


def package(spdx, name, version=None, **more):
    record = {"SPDXID": spdx, "name": name, "downloadLocation": "NOASSERTION",
              "filesAnalyzed": False, "licenseConcluded": "NOASSERTION",
              "licenseDeclared": "NOASSERTION", "copyrightText": "NOASSERTION"}
    if version:
        record["versionInfo"] = version
    record.update(more)
    return record


def debian_sources(packages):
    """{package: (source package, source version)} of installed packages, in one dpkg-query."""
    names = sorted({p.split(":")[0] for p in packages})
    out = subprocess.run(["dpkg-query", "-W", "-f=${Package}\t${source:Package}\t"
                          "${source:Version}\n"] + names, capture_output=True, text=True).stdout
    return {line.split("\t")[0]: tuple(line.split("\t")[1:3]) for line in out.splitlines()
            if line.count("\t") == 2}


def snapshot(source):
    """The address of a Debian source package's version on snapshot.debian.org, which keeps
    every version Debian ever published (the mirrors keep the newest alone)."""
    if not source:
        return "NOASSERTION"
    return "https://snapshot.debian.org/package/%s/%s/" % (source[0], quote(source[1], safe=""))


def debian_package(spdx, name, version, sources, debian=None, **more):
    """A package of Debian's (or a part of one, named after the Debian package DEBIAN), with its
    supplier, its address and its purl."""
    return package(spdx, name, version, supplier="Organization: " + DEBIAN,
                   downloadLocation=snapshot(sources.get((debian or name).split(":")[0])),
                   externalRefs=[purl(name, version or "unknown")], **more)


def parse_link_maps(values):
    """{kind: folder} of --link-maps KIND=DIR."""
    return dict(value.split("=", 1) for value in values or [])


def held_by(kind, name, data, maps):
    """The components a program of the archive holds: {component: record}."""
    if kind == "windows":
        return third_party.windows_program(
            os.path.join(maps["windows"], os.path.splitext(name)[0] + ".map"))[1]
    with tempfile.NamedTemporaryFile(prefix="program-") as f:
        f.write(data)
        f.flush()
        return third_party.linux_program(f.name, os.path.join(maps["linux"], name + ".map"))[1]


_needs = {}


def runtime_needs(data_by_name):
    """{program: [(package, relation)]} of Linux programs given as bytes."""
    key = tuple((name, sha256(data)) for name, data in data_by_name)
    if key not in _needs:
        _needs[key] = _runtime_needs(data_by_name)
    return _needs[key]


def _runtime_needs(data_by_name):
    with tempfile.TemporaryDirectory(prefix="programs-") as folder:
        paths = []
        for name, data in data_by_name:
            paths.append(os.path.join(folder, name))
            with open(paths[-1], "wb") as f:
                f.write(data)
        return third_party.runtime_packages(paths)


def document(args):
    fields, versions = read_buildinfo(args.buildinfo)
    version, commit = fields["Version"], fields["Commit"]
    created = fields["Commit-Time"].split()[0]
    maps = parse_link_maps(args.link_maps)
    packages, relationships, described, files = [], [], [], []
    component_ids, licence_refs = {}, set()

    def relate(a, kind, b):
        relationships.append({"spdxElementId": a, "relationshipType": kind,
                              "relatedSpdxElement": b})

    def has(spdx):
        return any(p["SPDXID"] == spdx for p in packages)

    mingw = third_party.mingw_copyright()
    sources = debian_sources(list(versions) + [c[1] for c in table.ALL_COMPONENTS.values()])
    for debian, installed in versions.items():
        packages.append(debian_package(spdx_id("Debian", debian), debian, installed, sources,
                                       comment="A package of the build's toolchain (Debian)."))
    source_id = None
    if args.source_archive:
        source_id = spdx_id("Source")
        with open(args.source_archive, "rb") as f:
            source_sum = sha256(f.read())
        described.append(source_id)
        packages.append(package(source_id, os.path.basename(args.source_archive), version,
                                packageFileName=os.path.basename(args.source_archive),
                                checksums=[{"algorithm": "SHA256", "checksumValue": source_sum}],
                                supplier="Organization: " + AUTHORS,
                                originator="Organization: " + AUTHORS,
                                licenseDeclared="MIT", primaryPackagePurpose="SOURCE",
                                sourceInfo="git archive of the commit %s" % commit,
                                copyrightText="Copyright (c) 2026 " + AUTHORS))
    for archive in args.archive:
        kind = "windows" if archive.endswith(".zip") else "linux"
        with open(archive, "rb") as f:
            archive_sum = sha256(f.read())
        archive_id = spdx_id("Archive", kind)
        described.append(archive_id)
        packages.append(package(archive_id, os.path.basename(archive), version,
                                packageFileName=os.path.basename(archive),
                                checksums=[{"algorithm": "SHA256", "checksumValue": archive_sum}],
                                supplier="Organization: " + AUTHORS,
                                primaryPackagePurpose="ARCHIVE"))
        for path, data in texts_of(archive):
            file_id = spdx_id("File", kind, os.path.basename(path))
            files.append({"SPDXID": file_id, "fileName": "./" + path,
                          "checksums": [
                              {"algorithm": "SHA1", "checksumValue": hashlib.sha1(data).hexdigest()},
                              {"algorithm": "SHA256", "checksumValue": sha256(data)}],
                          "fileTypes": ["TEXT" if path.endswith("NOTICES.txt") or
                                        "LICENSE" in path else "DOCUMENTATION"],
                          "licenseConcluded": "NOASSERTION", "copyrightText": "NOASSERTION"})
            relate(archive_id, "CONTAINS", file_id)
        programs = programs_of(archive)
        needs = runtime_needs(programs) if kind == "linux" else {}
        for name, data in programs:
            program_id = spdx_id("Program", kind, name)
            licences = {"MIT"}
            held = held_by(kind, name, data, maps)
            components = table.COMPONENTS if kind == "windows" else table.LINUX_COMPONENTS
            for component, record in sorted(held.items()):
                if component not in component_ids:
                    component_ids[component] = spdx_id("Component", component)
                    title, debian, copyright_file, upstream = components[component]
                    expression = table.combined(record["licences"])
                    lines = []
                    if kind == "windows":
                        # Upstream's own lines, from the notices of the files it holds.
                        lines = [" ".join(line.split()) for line in
                                 third_party.component_copyright(component, record)]
                    installed = third_party.package_version(debian)
                    packages.append(debian_package(
                        component_ids[component], title, installed, sources, debian,
                        homepage=upstream, licenseConcluded=expression,
                        licenseDeclared=expression, primaryPackagePurpose="LIBRARY",
                        copyrightText="\n".join(lines) if lines else "NOASSERTION",
                        sourceInfo="From the Debian package %s; linked: %s; sources: %s"
                                   % (debian, table.linked_summary(record["files"]),
                                      ", ".join(sorted(record["sources"])))))
                    packages[-1]["externalRefs"] = [purl(debian, installed or "unknown")]
                licences.update(record["licences"])
                licence_refs.update(i for e in record["licences"]
                                    for i in table.licence_ids(e) if i.startswith("LicenseRef-"))
                relate(program_id, "STATIC_LINK", component_ids[component])
            packages.append(package(program_id, name, version,
                                    packageFileName=name,
                                    checksums=[{"algorithm": "SHA256",
                                                "checksumValue": sha256(data)}],
                                    supplier="Organization: " + AUTHORS,
                                    licenseConcluded=table.combined(licences),
                                    licenseDeclared="MIT",
                                    copyrightText="Copyright (c) 2026 " + AUTHORS,
                                    primaryPackagePurpose="APPLICATION"))
            relate(archive_id, "CONTAINS", program_id)
            if source_id:
                relate(program_id, "GENERATED_FROM", source_id)
            for debian, relation in needs.get(name, []):
                runtime_id = spdx_id("Runtime", debian)
                if not has(runtime_id):
                    packages.append(debian_package(
                        runtime_id, debian, third_party.package_version(debian), sources,
                        primaryPackagePurpose="LIBRARY",
                        comment="A shared library package of the system, not in the archive: "
                                "the version the programs were built with; they need %s %s "
                                "(dpkg-shlibdeps)." % (debian, relation)))
                relate(program_id, "DEPENDS_ON", runtime_id)
        for debian in versions:
            relate(spdx_id("Debian", debian), "BUILD_DEPENDENCY_OF", archive_id)
    for spdx in described:
        relate("SPDXRef-DOCUMENT", "DESCRIBES", spdx)
    extracted = []
    names = {v: k for k, v in copyright_files.SPDX_OF_DEBIAN.items()}
    for ref in sorted(licence_refs):
        extracted.append({"licenseId": ref, "name": names[ref],
                          "extractedText": mingw.licence_text(names[ref]),
                          "comment": "From %s (License: %s)" % (table.MINGW_COPYRIGHT, names[ref])})
    return {
        "spdxVersion": "SPDX-2.3",
        "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT",
        "name": "%s-%s" % (fields["Source"], version),
        "documentNamespace": "https://spdx.org/spdxdocs/%s-%s-%s" % (fields["Source"], version,
                                                                     commit),
        "creationInfo": {"created": created,
                         "creators": ["Organization: " + AUTHORS,
                                      "Tool: showstop-webfetch-sbom.py-%s" % version],
                         "comment": "Made from the commit %s; the toolchain's versions are the "
                                    "buildinfo's." % commit},
        "documentDescribes": described,
        "packages": packages,
        "files": files,
        "hasExtractedLicensingInfos": extracted,
        "relationships": relationships,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--buildinfo", required=True)
    parser.add_argument("--link-maps", action="append", required=True, help="KIND=DIR")
    parser.add_argument("--archive", action="append", required=True)
    parser.add_argument("--source-archive")
    args = parser.parse_args()
    try:
        text = json.dumps(document(args), indent=2, sort_keys=True, ensure_ascii=False)
    except (third_party.UnknownFiles, copyright_files.CopyrightFileError,
            third_party.upstream_sources.SourceError, subprocess.CalledProcessError) as failure:
        print("sbom.py: %s" % failure, file=sys.stderr)
        return 1
    sys.stdout.write(text + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
