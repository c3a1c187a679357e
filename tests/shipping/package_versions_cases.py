# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The versions of Debian packages on a machine with two architectures, as the notices, the SBOM
and the buildinfo read them, on listings written here: libc6 for amd64 and for i386 (beside
Wine) with different versions must give the build architecture's alone, never the two run
together nor the other's; a package of another architecture that the build used keeps its
qualifier and its own version; an architecture-independent one is found; a package that is not
installed (or only half) gives none.

    package_versions_cases.py"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts", "lib"))
import buildinfo_fields  # noqa: E402
import third_party  # noqa: E402

OK = "install ok installed"
LISTING = "\n".join([
    "libc6\tamd64\t2.36-9+deb12u15\t" + OK,
    "libc6\ti386\t2.36-9+deb12u10\t" + OK,
    "mingw-w64-common\tall\t10.0.0-3\t" + OK,
    "zip\tamd64\t3.0-13\tdeinstall ok config-files",
]) + "\n"
VERSIONS = {("libc6", "amd64"): "2.36-9+deb12u15", ("libc6", "i386"): "2.36-9+deb12u10",
            ("mingw-w64-common", "all"): "10.0.0-3", ("zip", "amd64"): "3.0-13"}

# (what, the value, the one wanted)
CASES = [
    ("libc6 for the build's architecture, beside the i386 one",
     lambda: third_party.version_of_architecture(LISTING, "amd64"), "2.36-9+deb12u15"),
    ("libc6 for i386 asked for",
     lambda: third_party.version_of_architecture(LISTING, "i386"), "2.36-9+deb12u10"),
    ("an architecture-independent package",
     lambda: third_party.version_of_architecture(
         "mingw-w64-common\tall\t10.0.0-3\t" + OK + "\n", "amd64"), "10.0.0-3"),
    ("a package removed, its configuration kept",
     lambda: third_party.version_of_architecture(
         "zip\tamd64\t3.0-13\tdeinstall ok config-files\n", "amd64"), None),
    ("the buildinfo's entries: the build's libc6 unqualified, a foreign one qualified",
     lambda: buildinfo_fields.depends(["libc6", "libc6:i386", "mingw-w64-common"], VERSIONS,
                                      "amd64"),
     ["libc6 (= 2.36-9+deb12u15)", "libc6:i386 (= 2.36-9+deb12u10)",
      "mingw-w64-common (= 10.0.0-3)"]),
    ("the buildinfo's entries: the build architecture named, written without it",
     lambda: buildinfo_fields.depends(["libc6:amd64", "libc6"], VERSIONS, "amd64"),
     ["libc6 (= 2.36-9+deb12u15)"]),
]


def main():
    failures = []
    for what, value, wanted in CASES:
        got = value()
        print("%s: %r" % (what, got))
        if got != wanted:
            failures.append("%s: %r, not %r" % (what, got, wanted))
    try:
        buildinfo_fields.depends(["wine32"], VERSIONS, "amd64")
        failures.append("a package not installed: no error")
    except ValueError as failure:
        print("a package not installed: %s" % failure)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
