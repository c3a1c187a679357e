# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Checks a release's SPDX 2.3 document:
- as SPDX: the fields SPDX 2.3 requires of a document, its creation information, each package
  and each relationship; identifiers of SPDX's form, each once; relationship types of SPDX's
  list, between elements the document holds; every licence expression valid by SPDX's licence
  list, as python3-license-expression (Debian's package of the SPDX licence-expression library)
  reads it, and each LicenseRef- with its text in the document;
- as this release's: each archive of the folder with its SHA-256, each program in it with its
  SHA-256, each text of it with its SHA-1 and SHA-256, the source archive with its SHA-256 and
  each program GENERATED_FROM it; each program statically linked to the components its link
  map shows, with a concluded licence of its own and theirs; each Linux program DEPENDS_ON the
  packages dpkg-shlibdeps gives it, with their installed versions; a supplier for every package.

    sbom_check.py --document FILE.spdx.json --archive FILE... [--link-maps KIND=DIR...]
                  [--source-archive FILE]

It runs on Debian's own Python (/usr/bin/python3), where the licence library is installed."""

import argparse
import hashlib
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts", "lib"))
from license_expression import get_spdx_licensing  # noqa: E402
import sbom  # noqa: E402
import runtime_components as table  # noqa: E402
import third_party  # noqa: E402

DOCUMENT_FIELDS = ("spdxVersion", "dataLicense", "SPDXID", "name", "documentNamespace",
                   "creationInfo")
PACKAGE_FIELDS = ("SPDXID", "name", "downloadLocation")
# SPDX 2.3's relationship types (clause 11.1).
RELATIONSHIP_TYPES = {
    "DESCRIBES", "DESCRIBED_BY", "CONTAINS", "CONTAINED_BY", "DEPENDS_ON", "DEPENDENCY_OF",
    "DEPENDENCY_MANIFEST_OF", "BUILD_DEPENDENCY_OF", "DEV_DEPENDENCY_OF",
    "OPTIONAL_DEPENDENCY_OF", "PROVIDED_DEPENDENCY_OF", "TEST_DEPENDENCY_OF",
    "RUNTIME_DEPENDENCY_OF", "EXAMPLE_OF", "GENERATES", "GENERATED_FROM", "ANCESTOR_OF",
    "DESCENDANT_OF", "VARIANT_OF", "DISTRIBUTION_ARTIFACT", "PATCH_FOR", "PATCH_APPLIED",
    "COPY_OF", "FILE_ADDED", "FILE_DELETED", "FILE_MODIFIED", "EXPANDED_FROM_ARCHIVE",
    "DYNAMIC_LINK", "STATIC_LINK", "DATA_FILE_OF", "TEST_CASE_OF", "BUILD_TOOL_OF",
    "DEV_TOOL_OF", "TEST_OF", "TEST_TOOL_OF", "DOCUMENTATION_OF", "OPTIONAL_COMPONENT_OF",
    "METAFILE_OF", "PACKAGE_OF", "AMENDS", "PREREQUISITE_FOR", "HAS_PREREQUISITE",
    "REQUIREMENT_DESCRIPTION_FOR", "SPECIFICATION_FOR", "OTHER"}
PURPOSES = {"APPLICATION", "FRAMEWORK", "LIBRARY", "CONTAINER", "OPERATING-SYSTEM", "DEVICE",
            "FIRMWARE", "SOURCE", "ARCHIVE", "FILE", "INSTALL", "OTHER"}
SPDX_ID = re.compile(r"^SPDXRef-[A-Za-z0-9.\-]+$")
CREATED = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
CREATOR = re.compile(r"^(Person|Organization|Tool): .+")
NAMESPACE = re.compile(r"^[a-z][a-z0-9+.\-]*://[^\s#]+$")


def spdx_failures(doc):
    failures = []
    for field in DOCUMENT_FIELDS:
        if field not in doc:
            failures.append("the document has no %s" % field)
    if doc.get("spdxVersion") != "SPDX-2.3":
        failures.append("spdxVersion %r, not SPDX-2.3" % doc.get("spdxVersion"))
    if doc.get("dataLicense") != "CC0-1.0" or doc.get("SPDXID") != "SPDXRef-DOCUMENT":
        failures.append("dataLicense and SPDXID must be CC0-1.0 and SPDXRef-DOCUMENT")
    if not NAMESPACE.match(doc.get("documentNamespace", "")):
        failures.append("documentNamespace %r is no URI without a #" % doc.get("documentNamespace"))
    info = doc.get("creationInfo", {})
    if not CREATED.match(info.get("created", "")):
        failures.append("creationInfo.created %r is not YYYY-MM-DDThh:mm:ssZ" % info.get("created"))
    if not info.get("creators") or not all(CREATOR.match(c) for c in info["creators"]):
        failures.append("creationInfo.creators %r" % info.get("creators"))

    refs = {e["licenseId"]: e for e in doc.get("hasExtractedLicensingInfos", [])}
    for ref, record in refs.items():
        if not re.match(r"^LicenseRef-[A-Za-z0-9.\-]+$", ref) or not record.get("extractedText"):
            failures.append("the licence %s has no id of SPDX's form or no text" % ref)
    licensing = get_spdx_licensing()
    ids = ["SPDXRef-DOCUMENT"]
    for record in doc.get("packages", []):
        for field in PACKAGE_FIELDS:
            if field not in record:
                failures.append("a package has no %s: %r" % (field, record.get("SPDXID")))
        ids.append(record.get("SPDXID", ""))
        if record.get("primaryPackagePurpose", "OTHER") not in PURPOSES:
            failures.append("%s: purpose %s" % (record["SPDXID"], record["primaryPackagePurpose"]))
        for checksum in record.get("checksums", []):
            if checksum.get("algorithm") != "SHA256" or not re.match(
                    r"^[0-9a-f]{64}$", checksum.get("checksumValue", "")):
                failures.append("%s: checksum %r" % (record["SPDXID"], checksum))
        for field in ("licenseConcluded", "licenseDeclared"):
            expression = record.get(field, "NOASSERTION")
            if expression in ("NOASSERTION", "NONE"):
                continue
            info = licensing.validate(expression, strict=True)
            unknown = [s for s in info.invalid_symbols if s not in refs]
            others = [e for e in info.errors if not any(s in e for s in info.invalid_symbols)]
            if unknown or others:
                failures.append("%s: %s %r: %s" % (
                    record["SPDXID"], field, expression,
                    others or "no SPDX licence, nor a LicenseRef- of the document: %s"
                    % ", ".join(unknown)))
    for record in doc.get("files", []):
        ids.append(record.get("SPDXID", ""))
        algorithms = [c.get("algorithm") for c in record.get("checksums", [])]
        if not record.get("fileName") or "SHA1" not in algorithms:
            failures.append("a file without its name or SHA-1: %r" % record.get("SPDXID"))
    for spdx in ids:
        if not SPDX_ID.match(spdx):
            failures.append("the identifier %r is not of SPDX's form" % spdx)
    if len(set(ids)) != len(ids):
        failures.append("identifiers given twice: %r" % sorted({i for i in ids if ids.count(i) > 1}))
    for described in doc.get("documentDescribes", []):
        if described not in ids:
            failures.append("documentDescribes names %s, which is not in it" % described)
    for relationship in doc.get("relationships", []):
        if relationship.get("relationshipType") not in RELATIONSHIP_TYPES:
            failures.append("relationship type %r" % relationship.get("relationshipType"))
        for end in ("spdxElementId", "relatedSpdxElement"):
            if relationship.get(end) not in ids:
                failures.append("a relationship names %r, which is not in it" % relationship.get(end))
    return failures


def release_failures(doc, args):
    failures = []
    packages = {p["SPDXID"]: p for p in doc.get("packages", [])}
    files = {f["SPDXID"]: f for f in doc.get("files", [])}
    related = {(r["spdxElementId"], r["relationshipType"], r["relatedSpdxElement"])
               for r in doc.get("relationships", [])}
    maps = sbom.parse_link_maps(args.link_maps)

    def sum_of(spdx):
        return [c["checksumValue"] for c in packages.get(spdx, {}).get("checksums", [])]

    source_id = sbom.spdx_id("Source")
    if args.source_archive:
        with open(args.source_archive, "rb") as f:
            if sum_of(source_id) != [sbom.sha256(f.read())]:
                failures.append("%s: not its SHA-256" % os.path.basename(args.source_archive))
    for archive in args.archive:
        kind = "windows" if archive.endswith(".zip") else "linux"
        archive_id = sbom.spdx_id("Archive", kind)
        with open(archive, "rb") as f:
            if sum_of(archive_id) != [sbom.sha256(f.read())]:
                failures.append("%s: not its SHA-256" % os.path.basename(archive))
        for path, data in sbom.texts_of(archive):
            file_id = sbom.spdx_id("File", kind, os.path.basename(path))
            stated = {c["algorithm"]: c["checksumValue"]
                      for c in files.get(file_id, {}).get("checksums", [])}
            if stated != {"SHA1": hashlib.sha1(data).hexdigest(), "SHA256": sbom.sha256(data)}:
                failures.append("%s in %s: not its SHA-1 and SHA-256" % (path, archive))
            if (archive_id, "CONTAINS", file_id) not in related:
                failures.append("%s does not contain %s" % (archive_id, file_id))
        programs = sbom.programs_of(archive)
        needs = sbom.runtime_needs(programs) if kind == "linux" else {}
        for name, data in programs:
            program_id = sbom.spdx_id("Program", kind, name)
            if sum_of(program_id) != [sbom.sha256(data)]:
                failures.append("%s in %s: not its SHA-256" % (name, os.path.basename(archive)))
            if (archive_id, "CONTAINS", program_id) not in related:
                failures.append("%s does not contain %s" % (archive_id, program_id))
            if args.source_archive and (program_id, "GENERATED_FROM", source_id) not in related:
                failures.append("%s: not GENERATED_FROM the source archive" % program_id)
            if kind not in maps:
                continue
            held = sbom.held_by(kind, name, data, maps)
            linked = {r[2] for r in related if r[0] == program_id and r[1] == "STATIC_LINK"}
            wanted = {sbom.spdx_id("Component", c) for c in held}
            if linked != wanted:
                failures.append("%s links %s statically, the document says %s"
                                % (name, sorted(wanted), sorted(linked)))
            licences = {"MIT"}
            for component, record in held.items():
                licences.update(record["licences"])
                stated = packages.get(sbom.spdx_id("Component", component), {})
                if stated.get("licenseConcluded") != table.combined(record["licences"]):
                    failures.append("%s: the licence %r, not %r" % (
                        component, stated.get("licenseConcluded"),
                        table.combined(record["licences"])))
            concluded = packages.get(program_id, {}).get("licenseConcluded")
            if concluded != table.combined(licences):
                failures.append("%s: the concluded licence %r, not %r (its own and what it "
                                "holds)" % (name, concluded, table.combined(licences)))
            if kind == "linux":
                depends = {r[2] for r in related if r[0] == program_id and r[1] == "DEPENDS_ON"}
                wanted = {sbom.spdx_id("Runtime", p) for p, _ in needs[name]}
                if depends != wanted:
                    failures.append("%s depends on %s (dpkg-shlibdeps), the document says %s"
                                    % (name, sorted(wanted), sorted(depends)))
                for package, _ in needs[name]:
                    stated = packages.get(sbom.spdx_id("Runtime", package), {})
                    if stated.get("versionInfo") != third_party.package_version(package):
                        failures.append("%s: version %r, not the installed %r" % (
                            package, stated.get("versionInfo"),
                            third_party.package_version(package)))
    for spdx, record in packages.items():
        if not record.get("supplier"):
            failures.append("%s: no supplier" % spdx)
        # Debian's packages and the components of them: their version's page of the archive.
        if record.get("supplier") == "Organization: " + sbom.DEBIAN and not record.get(
                "downloadLocation", "").startswith("https://snapshot.debian.org/package/"):
            failures.append("%s: no download location of Debian's" % spdx)
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--document", required=True)
    parser.add_argument("--archive", action="append", required=True)
    parser.add_argument("--link-maps", action="append", help="KIND=DIR")
    parser.add_argument("--source-archive")
    args = parser.parse_args()
    with open(args.document, encoding="utf-8") as f:
        doc = json.load(f)
    failures = spdx_failures(doc) + release_failures(doc, args)
    if not failures:
        print("%s: SPDX 2.3, %d packages, %d relationships; the archives' and programs' sums "
              "and the components of each Windows program as the link maps show"
              % (os.path.basename(args.document), len(doc["packages"]),
                 len(doc["relationships"])))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
