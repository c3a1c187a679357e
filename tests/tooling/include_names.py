#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""Every quoted include of the tree names its file as the tree does: by its path from the tree's
root (common/text/text.hpp), with no "." or ".." part, or by its bare name beside the including
file (a test's, also in tests/fakes/, which every test has on its path); an include in angle
brackets has no ".." part, and one that starts with a folder of the tree is a path from its root. The build's walls
(cmake/floors.cmake) stop an include of a folder a unit does not declare; a name spelt from the
including file ("../text/text.hpp") or through a view's inner folders
("common/console/common/time/clock.hpp") would pass them, and is refused here.

    include_names.py SOURCE_DIR     prints each refused include; exit code 1 if there is one"""

import os
import re
import sys

SUFFIXES = (".cpp", ".hpp", ".h", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]*)"|<([^>]*)>)')


def sources(root):
    """The code files of the tree, its build trees (build/, dist/) and .git left out."""
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        subfolders[:] = sorted(name for name in subfolders
                               if name != ".git" and not (relative == "." and name in ("build", "dist")))
        for name in files:
            if name.endswith(SUFFIXES):
                yield os.path.normpath(os.path.join(relative, name))


def named_form(name):
    parts = name.split("/")
    return not (name.startswith("/") or "\\" in name or any(part in ("", ".", "..") for part in parts))


def fault(root, unit, name):
    """Why the quoted include of `name` in `unit` is refused, or None."""
    parts = name.split("/")
    if not named_form(name):
        return "leaves the tree's named form"
    if len(parts) == 1:
        folders = [os.path.dirname(unit)]
        if unit.startswith("tests/"):
            folders.append("tests/fakes")
        if any(os.path.isfile(os.path.join(root, folder, name)) for folder in folders):
            return None
        return "names no file beside it"
    if os.path.isfile(os.path.join(root, name)):
        return None
    return "names no file of the tree by its path"


def angled_fault(root, name):
    """Why the include of <name> is refused, or None: a system header may be named as its
    system names it, but not with "..", and a name that starts with a folder of the tree must
    be a file's path from the root."""
    if ".." in name.split("/"):
        return "leaves the tree's named form"
    first = name.split("/")[0]
    if "/" in name and os.path.isdir(os.path.join(root, first)):
        if not named_form(name):
            return "leaves the tree's named form"
        if not os.path.isfile(os.path.join(root, name)):
            return "names no file of the tree by its path"
    return None


def main():
    root = sys.argv[1]
    refused = 0
    for unit in sorted(sources(root)):
        with open(os.path.join(root, unit), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                found = INCLUDE.match(line)
                if not found:
                    continue
                if found.group(1) is not None:
                    written, why = '"%s"' % found.group(1), fault(root, unit, found.group(1))
                else:
                    written, why = "<%s>" % found.group(2), angled_fault(root, found.group(2))
                if why:
                    print("%s:%d: #include %s %s" % (unit, number, written, why))
                    refused += 1
    sys.exit(1 if refused else 0)


if __name__ == "__main__":
    main()
