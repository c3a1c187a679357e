# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The SBOM of this tree's archive, as scripts/release.sh makes it: scripts/archive.sh makes the
archive, scripts/buildinfo.sh the build's record and scripts/sbom.py the SPDX document, which
sbom_check.py must find valid and true to the archive (and, on Windows, to the link maps). Then
each fault of a table, made in a copy of the document, must fail the check: the check is only
worth its passes if it sees these.

    release_sbom.py --kind K --source SRC --shipped DIR --version V --link-maps DIR

Run with Debian's Python (/usr/bin/python3), where python3-license-expression is."""

import argparse
import copy
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import sbom_check  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts", "lib"))
import build_packages  # noqa: E402


def faults(kind):
    """(what, a change of the document that the check must refuse)."""
    def program(doc):
        return [p for p in doc["packages"] if p["SPDXID"].startswith("SPDXRef-Program-")][0]

    def set_field(doc, field, value):
        doc[field] = value

    rows = [
        ("another spdxVersion", lambda d: set_field(d, "spdxVersion", "SPDX-2.2")),
        ("no documentNamespace", lambda d: d.pop("documentNamespace")),
        ("a creation time without its zone", lambda d: d["creationInfo"].update(
            created=d["creationInfo"]["created"].rstrip("Z"))),
        ("a program's sum changed", lambda d: program(d)["checksums"][0].update(
            checksumValue="0" * 64)),
        ("an identifier given twice", lambda d: d["packages"].append(dict(d["packages"][0]))),
        ("an identifier not of SPDX's form", lambda d: d["packages"][0].update(
            SPDXID="SPDXRef-a_b")),
        ("a relationship type SPDX does not have", lambda d: d["relationships"][0].update(
            relationshipType="LINKS")),
        ("a relationship to an element not in it", lambda d: d["relationships"][0].update(
            relatedSpdxElement="SPDXRef-nothing")),
        ("a licence expression that is none", lambda d: program(d).update(
            licenseDeclared="MIT WITH Apache-2.0")),
        ("a licence SPDX does not list", lambda d: program(d).update(
            licenseDeclared="Lucent")),
    ]
    def first(doc, prefix):
        return [p for p in doc["packages"] if p["SPDXID"].startswith(prefix)][0]

    def without(doc, kind):
        doc.update(relationships=[r for r in doc["relationships"]
                                  if r["relationshipType"] != kind])

    rows += [
        ("the archive's sum changed", lambda d: first(d, "SPDXRef-Archive-")["checksums"][0]
         .update(checksumValue="0" * 64)),
        ("a text's sum changed", lambda d: d["files"][0]["checksums"][1].update(
            checksumValue="0" * 64)),
        ("the source archive's sum changed", lambda d: first(d, "SPDXRef-Source")["checksums"][0]
         .update(checksumValue="0" * 64)),
        ("a program no longer made from the sources", lambda d: without(d, "GENERATED_FROM")),
        ("a program's concluded licence its own alone", lambda d: program(d).update(
            licenseConcluded="MIT")),
        ("what a program holds no longer linked", lambda d: without(d, "STATIC_LINK")),
        ("a package without its supplier", lambda d: first(d, "SPDXRef-Debian-").pop("supplier")),
    ]
    if kind == "linux":
        rows += [
            ("the Linux programs' DEPENDS_ON dropped", lambda d: without(d, "DEPENDS_ON")),
            ("a run-time package's version changed", lambda d: first(d, "SPDXRef-Runtime-")
             .update(versionInfo="0.0")),
        ]
    if kind == "windows":
        rows += [
            ("a LicenseRef without its text",
             lambda d: d.update(hasExtractedLicensingInfos=d["hasExtractedLicensingInfos"][1:])),
            ("a component not linked", lambda d: d.update(relationships=[
                r for r in d["relationships"] if not (
                    r["relationshipType"] == "STATIC_LINK" and "gdtoa" in r["relatedSpdxElement"])])),
        ]
    return rows


# The fields deb-buildinfo(5) requires, and the release's own.
BUILDINFO_FIELDS = ("Format", "Source", "Architecture", "Version", "Checksums-Md5",
                    "Checksums-Sha1", "Checksums-Sha256", "Build-Architecture", "Build-Date",
                    "Build-Path", "Installed-Build-Depends", "Environment", "Commit",
                    "Commit-Time", "Release-Python")


def buildinfo_failures(path, link_maps):
    """The buildinfo as scripts/buildinfo.sh made it: every field, and among its packages the
    one of each file of the toolchain that the tree's links took."""
    from debian import deb822
    with open(path, encoding="utf-8") as f:
        info = deb822.Deb822(f)
    failures = ["the buildinfo has no %s" % field for field in BUILDINFO_FIELDS
                if not info.get(field, "").strip()]
    listed = {entry.split()[0] for entry in info.get("Installed-Build-Depends", "")
              .replace("\n", " ").split(",") if entry.strip()}
    tree = os.path.dirname(os.path.abspath(link_maps))
    for file, owners in sorted(build_packages.packages_of(build_packages.linked(tree)).items()):
        for owner in owners:
            name, _, architecture = owner.partition(":")
            if name not in listed and owner not in listed:
                failures.append("the buildinfo lists no %s, whose %s the programs link"
                                % (owner, file))
    print("the buildinfo: %s" % ("; ".join(failures) or "every field, every package linked"))
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kind", choices=["windows", "linux"], required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--link-maps", required=True)
    args = parser.parse_args()
    scripts = os.path.join(args.source, "scripts")
    commit = subprocess.run(["git", "-C", args.source, "rev-parse", "HEAD"], check=True,
                            capture_output=True, text=True).stdout.strip()
    epoch = subprocess.run(["git", "-C", args.source, "log", "-1", "--format=%ct"], check=True,
                           capture_output=True, text=True).stdout.strip()
    failures = []
    with tempfile.TemporaryDirectory(prefix="release-sbom-") as folder:
        archive = subprocess.run(
            ["bash", os.path.join(scripts, "archive.sh"), args.kind, args.shipped, args.version,
             epoch, folder, args.link_maps],
            check=True, stdout=subprocess.PIPE, text=True, stdin=subprocess.DEVNULL).stdout.strip()
        source_archive = os.path.join(folder, "sources.tar")
        subprocess.run(["git", "-C", args.source, "archive", "--format=tar", "-o", source_archive,
                        commit], check=True)
        buildinfo = os.path.join(folder, "release.buildinfo")
        with open(buildinfo, "w") as f:
            subprocess.run(["bash", os.path.join(scripts, "buildinfo.sh"), args.version, commit,
                            epoch, folder, os.path.basename(archive)], check=True, stdout=f)
        failures += buildinfo_failures(buildinfo, args.link_maps)
        maps = ["--link-maps", "%s=%s" % (args.kind, args.link_maps)]
        command = [sys.executable, os.path.join(scripts, "sbom.py"), "--buildinfo", buildinfo,
                   "--archive", archive, "--source-archive", source_archive] + maps
        made = subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout
        again = subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout
        if made != again:
            failures.append("two runs of sbom.py gave different documents")
        doc = json.loads(made)
        check = argparse.Namespace(archive=[archive], link_maps=[maps[1]],
                                   source_archive=source_archive)
        found = sbom_check.spdx_failures(doc) + sbom_check.release_failures(doc, check)
        print("the document as made: %s" % ("; ".join(found) or "valid, true to the archive"))
        failures += ["the document as made: %s" % f for f in found]
        for what, change in faults(args.kind):
            changed = copy.deepcopy(doc)
            change(changed)
            found = sbom_check.spdx_failures(changed) + sbom_check.release_failures(changed, check)
            print("%s: %s" % (what, "; ".join(found)[:200] or "not refused"))
            if not found:
                failures.append("%s: not refused" % what)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
