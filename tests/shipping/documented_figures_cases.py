# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""documented_figures.py's checks on small documents written here: the documents as they should
be pass every check; each stale or stray figure of a table of faults fails the check that names
it. (release_documented_figures runs the checks on the real documents, which hold no fault to
see.)

    documented_figures_cases.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from documented_figures import checks  # noqa: E402

VERSION = "1.2.0"
README = """# showstop and webfetch

See under "Releases" for the archives.

| program | at most, stripped |
|---|---|
| `showstop.exe` | 160,000 bytes |
| `jobcheck.exe` | 230,000 bytes |

## Releases

Version 1.2.0.
"""
DOCUMENTS = {
    "readme": README,
    "user_readme": "showstop and webfetch @VERSION@, version 1.2.0 of the programs.\n",
    "reference": "webfetch reads at most 2,052,096 bytes of an answer.\n",
    "changelog": "# Changes\n\n## [1.2.0] - 2026-12-01\n\n- Faster.\n\n## [1.1.0] - 2026-11-01\n",
}
LIMITS = {"showstop.exe": 160000, "jobcheck.exe": 230000}
SIZES = {"showstop.exe": 110606, "jobcheck.exe": 187406}


def replaced(name, old, new):
    def change(case):
        assert old in case[name], (name, old)
        case[name] = case[name].replace(old, new)
    return change


def set_item(name, key, value):
    def change(case):
        case[name] = dict(case[name], **{key: value})
    return change


# (what, change of the documents, words of the check that must fail)
CASES = [
    ("a stale version in the README", replaced("readme", "Version 1.2.0.", "Version 1.1.0."),
     "README.md: version 1.1.0"),
    ("a stale version in the change log's entry",
     replaced("changelog", "- Faster.", "- Faster than 1.1.9."),
     "the change log's entry for 1.2.0: version 1.1.9"),
    ("a size in KB in README.txt", replaced("user_readme", "programs.", "programs (110 KB)."),
     "docs/user-readme.txt: 110 KB"),
    ("a byte count with separators in the reference",
     replaced("reference", "answer.", "answer; showstop.exe is 106,510 bytes."),
     "docs/reference.md: 106,510 bytes"),
    ("a byte count of five digits in the reference",
     replaced("reference", "answer.", "answer; jobcheck.exe has 187406 bytes."),
     "docs/reference.md: 187406 bytes"),
    ("a bound of the table quoted outside the README",
     replaced("user_readme", "programs.", "programs, at most 160,000 bytes."),
     "docs/user-readme.txt: 160,000 bytes"),
    ("the README's bound not the build's", set_item("limits", "showstop.exe", 150000),
     "showstop.exe: the README's bound 160,000 bytes is the build's, 150000"),
    ("a program larger than its bound", set_item("sizes", "jobcheck.exe", 230001),
     "jobcheck.exe: 230001 bytes stripped"),
    ("a shipped program missing from the table", set_item("limits", "webfetch.exe", 160000),
     "the README's table of bounds names each shipped program"),
    ("a section pointed to that is not there", replaced("readme", "## Releases", "## Archives"),
     'the section "Releases" it points to'),
    ("no change log entry for the version",
     replaced("changelog", "## [1.2.0] - 2026-12-01", "## [1.2.1] - 2026-12-01"),
     "CHANGELOG.md has an entry for 1.2.0"),
]


def run(case):
    return checks(case["readme"], case["user_readme"], case["reference"], case["changelog"],
                  VERSION, case["limits"], case["sizes"])


def main():
    base = dict(DOCUMENTS, limits=LIMITS, sizes=SIZES)
    failures = []
    failed = [what for holds, what in run(base) if not holds]
    print("the documents as they should be: %s" % ("; ".join(failed) or "every check holds"))
    failures += ["the documents as they should be: %s" % what for what in failed]
    for what, change, words in CASES:
        case = dict(base)
        change(case)
        failed = [check for holds, check in run(case) if not holds]
        caught = [check for check in failed if words in check]
        print("%s: %s" % (what, "; ".join(failed) or "not caught"))
        if not caught:
            failures.append("%s: no failed check says %r" % (what, words))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
