# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The licence texts of the toolchain's components, read from the copyright files that Debian's
packages install (/usr/share/doc/PACKAGE/copyright), word for word:

- mingw-w64-common's is machine-readable (Debian's copyright format 1.0): each source file's
  stanzas give its copyright lines and its licence;
- gcc-mingw-w64-base's is GCC's own free text: its statement of GCC's licence and of the
  libraries under the GCC Runtime Library Exception, and the exception's text, are cut out at
  their headings.

A text that is not where this module looks for it stops the release: the notices are never
made from a text typed in here."""

import fnmatch
import re

# Debian's short names of the licences that the mingw-w64 members carry, and their SPDX names.
SPDX_OF_DEBIAN = {
    "ZPL-2.1": "ZPL-2.1",
    "Lucent": "LicenseRef-Lucent",
    "David-Gay": "LicenseRef-David-Gay",
    "Keith-Marshall": "LicenseRef-Keith-Marshall",
    "public-domain": "LicenseRef-public-domain",
}


class CopyrightFileError(Exception):
    pass


def _paragraphs(text):
    """The paragraphs of a file of Debian's copyright format: [{field: value}], a value's
    continuation lines joined with new lines, each without its first space."""
    paragraphs = []
    for block in re.split(r"\n[ \t]*\n", text):
        fields, field = {}, None
        for line in block.splitlines():
            if not line.strip():
                continue
            if line[0] in " \t" and field:
                fields[field] += "\n" + line[1:]
            else:
                field, _, value = line.partition(":")
                fields[field] = value.strip()
        if fields:
            paragraphs.append(fields)
    return paragraphs


def _text_of(value):
    """A licence's text from its field's continuation lines: a line holding "." alone is an
    empty line."""
    lines = value.split("\n")[1:]
    return "\n".join("" if line.strip() == "." else line for line in lines).rstrip() + "\n"


class MachineReadable:
    """A copyright file of Debian's format 1.0."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if not text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"):
            raise CopyrightFileError("%s: not in Debian's machine-readable copyright format" % path)
        paragraphs = _paragraphs(text)
        self.files = [p for p in paragraphs if "Files" in p]
        self.licences = {p["License"].split("\n")[0].strip(): _text_of(p["License"])
                         for p in paragraphs if "Files" not in p and "License" in p
                         and "\n" in p["License"]}

    def stanzas_of(self, source):
        """The stanzas that name the source file, [(patterns, copyright lines, Debian licence
        name, licence text)]. The catch-all "Files: *" counts only for a file no other stanza
        names. Debian names some files in two stanzas (mingw_pformat.c under Lucent's licence
        and Keith Marshall's): the notices give both."""
        found = []
        for stanza in self.files:
            patterns = stanza["Files"].split()
            if any(fnmatch.fnmatchcase(source, pattern) for pattern in patterns):
                found.append(stanza)
        specific = [s for s in found if s["Files"].split() != ["*"]]
        result = []
        for stanza in specific or found:
            name = stanza["License"].split("\n")[0].strip()
            text = _text_of(stanza["License"]) if "\n" in stanza["License"] else self.licences.get(name)
            if not text:
                raise CopyrightFileError("%s: no text of the licence %s" % (self.path, name))
            copyright_lines = [line.strip() for line in stanza.get("Copyright", "").split("\n")
                               if line.strip()]
            result.append((stanza["Files"].split(), copyright_lines, name, text))
        if not result:
            raise CopyrightFileError("%s: no stanza names %s" % (self.path, source))
        return result

    def licence_text(self, name):
        """The text of a licence by its Debian name: its own paragraph's, or the first stanza's
        that gives it."""
        if name in self.licences:
            return self.licences[name]
        for stanza in self.files:
            if stanza["License"].split("\n")[0].strip() == name and "\n" in stanza["License"]:
                return _text_of(stanza["License"])
        raise CopyrightFileError("%s: no text of the licence %s" % (self.path, name))

    def spdx_of(self, source):
        """The source file's licences as SPDX names, in the file's order."""
        names = []
        for _, _, name, _ in self.stanzas_of(source):
            if name not in SPDX_OF_DEBIAN:
                raise CopyrightFileError("%s: %s is under %s, which has no SPDX name here"
                                         % (self.path, source, name))
            names.append(SPDX_OF_DEBIAN[name])
        return names


# The parts of GCC's copyright file: (what, the line it starts with, the line after it).
GCC_PARTS = (
    ("GCC's licence and its run-time libraries", "GCC is Copyright (C)",
     "The libbacktrace library is licensed"),
    ("the GCC Runtime Library Exception", "GCC RUNTIME LIBRARY EXCEPTION", "libquadmath/"),
)
# What GCC's statement must say for the table's licence of libgcc and libstdc++ to hold.
GCC_STATEMENT = ("either version 3, or (at your option) any later version",
                 "with version 3.1 of the GCC Runtime Library Exception",
                 "- libgcc (", "- libstdc++-v3")


def gcc_texts(path):
    """[(what, text)] of GCC's copyright file: its licence statement and the exception."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    texts = []
    for what, first, after in GCC_PARTS:
        starts = [i for i, line in enumerate(lines) if line.startswith(first)]
        if len(starts) != 1:
            raise CopyrightFileError("%s: %s not found (a line starting %r)" % (path, what, first))
        ends = [i for i in range(starts[0] + 1, len(lines)) if lines[i].startswith(after)]
        if not ends:
            raise CopyrightFileError("%s: the end of %s not found (%r)" % (path, what, after))
        texts.append((what, "\n".join(lines[starts[0]:ends[0]]).rstrip() + "\n"))
    statement = " ".join(texts[0][1].split())
    for words in GCC_STATEMENT:
        if words not in statement:
            raise CopyrightFileError("%s: GCC's statement no longer says %r" % (path, words))
    return texts
