# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The licence texts of the toolchain's components, read from the copyright files that Debian's
packages install (/usr/share/doc/PACKAGE/copyright), word for word:

- mingw-w64-common's is machine-readable (Debian's copyright format 1.0), read with
  python3-debian's debian.copyright: each source file's stanzas give its licence;
- gcc-mingw-w64-base's is GCC's own free text: its statement of GCC's licence and of the
  libraries under the GCC Runtime Library Exception, and the exception's text, are cut out at
  their headings.

A text that is not where this module looks for it stops the release: the notices are never
made from a text typed in here."""

import re

from debian import copyright as debian_copyright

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


class MachineReadable:
    """A copyright file of Debian's format 1.0, read by python3-debian's debian.copyright."""

    def __init__(self, path):
        self.path = path
        try:
            with open(path, encoding="utf-8") as f:
                parsed = debian_copyright.Copyright(f, strict=True)
        except (OSError, ValueError, debian_copyright.Error) as failure:
            raise CopyrightFileError("%s: not in Debian's machine-readable copyright format (%s)"
                                     % (path, failure))
        self.files = list(parsed.all_files_paragraphs())
        self.licences = {p.license.synopsis: p.license.text + "\n"
                         for p in parsed.all_license_paragraphs() if p.license.text}

    def stanzas_of(self, source):
        """Every stanza that names the source file, [(patterns, copyright lines, Debian licence
        name, licence text)]: debian.copyright finds the last one alone, as the format's rule
        for which licence holds, but a notice is owed to each (Debian names mingw_pformat.c
        under Lucent's licence and Keith Marshall's). The catch-all "Files: *" counts only for
        a file no other stanza names."""
        found = [stanza for stanza in self.files if stanza.matches(source)]
        specific = [stanza for stanza in found if tuple(stanza.files) != ("*",)]
        result = []
        for stanza in specific or found:
            name = stanza.license.synopsis
            text = (stanza.license.text + "\n") if stanza.license.text else self.licences.get(name)
            if not text:
                raise CopyrightFileError("%s: no text of the licence %s" % (self.path, name))
            lines = [line.strip() for line in (stanza.copyright or "").split("\n") if line.strip()]
            result.append((list(stanza.files), lines, name, text))
        if not result:
            raise CopyrightFileError("%s: no stanza names %s" % (self.path, source))
        return result

    def licence_text(self, name):
        """The text of a licence by its Debian name: its own paragraph's, or the first stanza's
        that gives it."""
        if name in self.licences:
            return self.licences[name]
        for stanza in self.files:
            if stanza.license.synopsis == name and stanza.license.text:
                return stanza.license.text + "\n"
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
