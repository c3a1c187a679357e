# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Writes the SBOM of a release: an SPDX 2.3 document in JSON, of each archive and each program
in it with its SHA-256; for each Windows program, the components it statically holds (from its
link map, scripts/lib/runtime_components.py), with their licences as SPDX expressions and the
texts of the licences SPDX does not list; for each Linux program, the system's packages it needs
at run time; and the toolchain's packages with their exact Debian versions, from the buildinfo.
The same inputs give the same bytes: its time is the commit's.

    sbom.py --buildinfo FILE --link-maps DIR --archive ZIP --archive TAR_GZ > FILE.spdx.json"""

import argparse
import hashlib
import json
import os
import re
import sys
import tarfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import copyright_files  # noqa: E402
import runtime_components as table  # noqa: E402
import third_party  # noqa: E402

AUTHORS = "the showstop and webfetch authors"


def spdx_id(*words):
    return "SPDXRef-" + "-".join(re.sub(r"[^A-Za-z0-9.]", "-", w.replace("+", "plus"))
                                 for w in words)


def read_buildinfo(path):
    fields, packages = {}, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            found = re.match(r"^ (\S+) \(= (\S+)\),?$", line)
            if found:
                packages[found.group(1)] = found.group(2)
            elif ":" in line and not line.startswith(" "):
                key, _, value = line.partition(":")
                fields[key] = value.strip()
    return fields, packages


def programs_of(archive):
    """[(name, bytes)] of the programs in a release archive, in its order."""
    found = []
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as z:
            for info in z.infolist():
                if not info.filename.endswith((".txt", "/")):
                    found.append((os.path.basename(info.filename), z.read(info)))
    else:
        with tarfile.open(archive, "r:gz") as t:
            for info in t.getmembers():
                if info.isfile() and not info.name.endswith(".txt"):
                    found.append((os.path.basename(info.name), t.extractfile(info).read()))
    return found


def builds(debian):
    """What a toolchain package builds: the windows or linux programs, both, or an archive."""
    if "mingw" in debian:
        return "windows"
    if debian in ("cmake", "ninja-build"):
        return "both"
    if debian == "zip":
        return "windows archive"
    if debian in ("tar", "gzip"):
        return "linux archive"
    return "linux"


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def purl(package, version):
    return {"referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
            "referenceLocator": "pkg:deb/debian/%s@%s" % (package, version.replace("+", "%2B")
                                                          .replace(":", "%3A"))}


def package(spdx, name, version=None, **more):
    record = {"SPDXID": spdx, "name": name, "downloadLocation": "NOASSERTION",
              "filesAnalyzed": False, "licenseConcluded": "NOASSERTION",
              "licenseDeclared": "NOASSERTION", "copyrightText": "NOASSERTION"}
    if version:
        record["versionInfo"] = version
    record.update(more)
    return record


def document(args):
    fields, versions = read_buildinfo(args.buildinfo)
    version, commit = fields["Version"], fields["Commit"]
    created = fields["Commit-Time"].split()[0]
    packages, relationships, described = [], [], []
    component_ids, licence_refs = {}, set()

    def relate(a, kind, b):
        relationships.append({"spdxElementId": a, "relationshipType": kind,
                              "relatedSpdxElement": b})

    mingw = third_party.mingw_copyright()
    for debian, installed in versions.items():
        packages.append(package(spdx_id("Debian", debian), debian, installed,
                                externalRefs=[purl(debian, installed)],
                                comment="A package of the build's toolchain (Debian)."))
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
        for name, data in programs_of(archive):
            program_id = spdx_id("Program", kind, name)
            licences = {"MIT"}
            if kind == "windows":
                map_path = os.path.join(args.link_maps, os.path.splitext(name)[0] + ".map")
                _, held = third_party.windows_program(map_path)
                for component, record in sorted(held.items()):
                    if component not in component_ids:
                        component_ids[component] = spdx_id("Component", component)
                        title, debian, copyright_file, upstream = table.COMPONENTS[component]
                        expression = table.combined(record["licences"])
                        lines = []
                        if copyright_file == table.MINGW_COPYRIGHT:
                            for source in sorted(record["sources"]):
                                for _, found, _, _ in mingw.stanzas_of(source):
                                    lines += [x for x in found if x not in lines]
                        else:
                            # GCC's own statement: its first paragraph.
                            statement = copyright_files.gcc_texts(copyright_file)[0][1]
                            lines = [" ".join(statement.split("\n\n")[0].split())]
                        packages.append(package(
                            component_ids[component], title, versions.get(debian),
                            homepage=upstream, licenseConcluded=expression,
                            licenseDeclared=expression,
                            copyrightText="\n".join(lines) if lines else "NOASSERTION",
                            externalRefs=[purl(debian, versions.get(debian, "unknown"))],
                            sourceInfo="From the Debian package %s; linked: %s; sources: %s"
                                       % (debian, table.linked_summary(record["files"]),
                                          ", ".join(sorted(record["sources"])))))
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
            if kind == "linux":
                for library in third_party.needed_libraries_of_bytes(data):
                    debian = third_party.library_package(library)
                    if debian:
                        runtime_id = spdx_id("Runtime", debian)
                        if not any(p["SPDXID"] == runtime_id for p in packages):
                            packages.append(package(runtime_id, debian, comment=(
                                "A shared library package of the system, not in the archive.")))
                        if not any(r["spdxElementId"] == program_id and
                                   r["relatedSpdxElement"] == runtime_id for r in relationships):
                            relate(program_id, "DEPENDS_ON", runtime_id)
            for debian in versions:
                if builds(debian) in (kind, "both"):
                    relate(spdx_id("Debian", debian), "BUILD_TOOL_OF", program_id)
        for debian in versions:
            if builds(debian) == kind + " archive":
                relate(spdx_id("Debian", debian), "BUILD_TOOL_OF", archive_id)
    for archive_id in described:
        relate("SPDXRef-DOCUMENT", "DESCRIBES", archive_id)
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
        "hasExtractedLicensingInfos": extracted,
        "relationships": relationships,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--buildinfo", required=True)
    parser.add_argument("--link-maps", required=True)
    parser.add_argument("--archive", action="append", required=True)
    args = parser.parse_args()
    try:
        text = json.dumps(document(args), indent=2, sort_keys=True, ensure_ascii=False)
    except (third_party.UnknownFiles, copyright_files.CopyrightFileError) as failure:
        print("sbom.py: %s" % failure, file=sys.stderr)
        return 1
    sys.stdout.write(text + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
