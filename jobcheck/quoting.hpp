// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// How jobcheck's lines show texts: in double quotes with control bytes in caret form, file
// names as they are where they can be, and the bytes of a text that the quotes cannot show.
#pragma once

#include "common/text/text.hpp"
#include "jobcheck/report.hpp"

// The text in double quotes, a control byte in caret form (CR is ^M, LF ^J, 0x7F ^?).
text shown(const text& s);
// A file's name as it is, or shown in quotes when it holds a control byte: a name from a job
// file may hold any byte, and a line of jobcheck never carries a line break or an escape.
text shown_name(const text& name);
// True when the quoted form may not show the bytes as they are: a control byte, a byte from
// 0x80 up, a caret, or a space at either end.
bool needs_byte_list(const text& s);
// The bytes in hexadecimal, two digits each, separated by spaces.
text byte_list(const text& s);
// "LABEL: "TEXT"" and, when needs_byte_list, a second line "  its N bytes: 68 74 ...";
// `after` follows the quoted text on the first line.
void text_lines(report& out, const text& label, const text& value, const text& after = text());

