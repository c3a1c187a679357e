#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The figures that the documents a user reads state about the programs are those of this
build: the README, README.txt (docs/user-readme.txt), the reference and the change log's entry
for the version being released.

    documented_figures.py --source SRC --version VERSION --shipped DIR --limits NAME=BYTES...

- A version (three numbers joined by points) is the project's version.
- The README's table of the shipped programs' bounds gives each the bound its build enforces
  (SHIPPED_SIZE_LIMIT, given as --limits), and each program of that name in DIR, stripped, is
  within it.
- No other size of a program is written: no figure in KB or MB, and no number written with
  thousands separators, as sizes are (106,510), or byte count of five digits or more, that is
  neither in that table nor one of the programs' own rules listed below.
- A section the README points to ("under "HEADING"") is a heading of the README."""

import argparse
import os
import re
import sys

# Numbers of the reference that are rules of the programs, not sizes of them.
PROGRAMS_OWN_RULES = {
    "2,052,096": "webfetch's answer bound: webfetch_chunk_limit + 1 receives of 4096 bytes",
    "125,000": "the presenter's pause after a line, in delay passes per unit of the delay scale",
}

def read(source, name):
    with open(os.path.join(source, name), encoding="utf-8") as f:
        return f.read()


def changelog_entry(changelog, version):
    """The entry `## [VERSION] - DATE` up to the next entry, or None."""
    match = re.search(r"^## \[%s\] - .*?(?=^## \[|\Z)" % re.escape(version), changelog,
                      re.MULTILINE | re.DOTALL)
    return match.group(0) if match else None


def number(text):
    return int(text.replace(",", ""))


def checks(readme, user_readme, reference, changelog, version, limits, sizes):
    """[(holds, what)] of the documents' texts: the version, the README's table of bounds against
    the build's limits and the programs' sizes ({name: bytes}), no other size, the sections the
    README points to."""
    results = []

    def check(condition, what):
        results.append((bool(condition), what))

    entry = changelog_entry(changelog, version)
    check(entry is not None, "CHANGELOG.md has an entry for %s" % version)
    texts = {
        "README.md": readme,
        "docs/user-readme.txt": user_readme,
        "docs/reference.md": reference,
        "the change log's entry for %s" % version: entry or "",
    }

    # The bounds table: rows "| `NAME` | N bytes |".
    table = re.findall(r"^\s*\| `([^`]+)` \| ([\d,]+) bytes \|\s*$", readme, re.MULTILINE)
    check(sorted(name for name, _ in table) == sorted(limits),
          "the README's table of bounds names each shipped program: %s"
          % ", ".join(name for name, _ in table))
    for name, bound in table:
        check(limits.get(name) == number(bound),
              "%s: the README's bound %s bytes is the build's, %s" % (name, bound, limits.get(name)))
        if name in sizes:
            check(sizes[name] <= number(bound), "%s: %d bytes stripped, within the README's %s"
                  % (name, sizes[name], bound))
    tabled = {bound for _, bound in table}

    for where, text in texts.items():
        # A version may end a sentence: its point is no part of it.
        for found in re.findall(r"(?<![\d.])\d+\.\d+\.\d+(?!\.?\d)", text):
            check(found == version, "%s: version %s is this one, %s" % (where, found, version))
        for figure, unit in re.findall(r"(\d[\d,.]*) ?(KB|kB|KiB|MB|MiB|GB)\b", text):
            check(False, "%s: %s %s, a size no check holds" % (where, figure, unit))
        figures = re.findall(r"(?<![\d,.])(\d{1,3}(?:,\d{3})+)(?![\d,])", text)
        figures += [f for f in re.findall(r"(?<![\d,.])(\d+) bytes", text) if int(f) >= 10000]
        for figure in figures:
            if figure in PROGRAMS_OWN_RULES:
                continue
            check(figure in tabled and where == "README.md",
                  "%s: %s bytes is a bound of the README's table" % (where, figure))

    headings = set(re.findall(r"^#+ (.+?)\s*$", readme, re.MULTILINE))
    for pointed in re.findall(r'under "([^"]+)"', readme):
        check(pointed in headings, 'README.md: the section "%s" it points to is there' % pointed)
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--limits", nargs="+", required=True, help="NAME=BYTES")
    args = parser.parse_args()
    limits = dict((name, int(limit)) for name, limit in
                  (pair.split("=", 1) for pair in args.limits))
    sizes = {name: os.path.getsize(os.path.join(args.shipped, name)) for name in limits
             if os.path.exists(os.path.join(args.shipped, name))}
    results = checks(read(args.source, "README.md"), read(args.source, "docs/user-readme.txt"),
                     read(args.source, "docs/reference.md"), read(args.source, "CHANGELOG.md"),
                     args.version, limits, sizes)
    for holds, what in results:
        print(("ok    " if holds else "FAIL  ") + what)
    failed = [what for holds, what in results if not holds]
    if failed:
        print("%d check(s) failed" % len(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
