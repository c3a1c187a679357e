// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The lines jobcheck prints, and how it shows texts and numbers in them.
#pragma once

#include <cstdint>
#include <vector>

#include "common/text/text.hpp"

struct report {
  std::vector<text> lines;
  void line(const text& s) { lines.push_back(s); }
};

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

// The width jobcheck's lines keep in a console of `columns`: one column less, as a line as
// wide as a Windows console is followed by a blank line there; 0 (no wrapping) without one.
int output_line_width(int columns);
// The mark that begins each continued piece of a wrapped line.
constexpr char wrap_mark = '+';
// The line in pieces of at most `width` bytes, cut before the last run of spaces that fits (a
// word longer than the width is cut at the width). Every piece after the first is indented by
// two spaces more than the line's own and begins with the wrap mark, right after which the
// line goes on byte for byte: the spaces at a cut follow the mark, so a cut is never taken for
// a space of the line, nor a space for a cut. A width below 2 leaves the line whole.
std::vector<text> wrapped(const text& line, int width);
// A number in the bare form (format_number) with `digits` significant digits, and with a 0
// before a leading point, for a reader: 0.5, -0.25, 3, 1E+7.
text plain_number(double value, int digits);
// A time for a reader, in ms below a second and in s from there: 2 decimals below 10, 1 below
// 100, none above; "less than 0.01 ms" for what would round to 0.00.
text duration_text(double ms);
// What a file error number means, in a few words.
text file_error_text(int error);
// Why a line holding an LF tells of a file whose lines end at LF.
extern const text lf_rule;
// The line of a job file that could not be opened with `error` (missing, or refused), ending in
// what the run would make of that, and the reason the run would do nothing useful.
void unopened_job_file_line(report& out, const text& name, int error, const text& consequence,
                            std::vector<text>& why_not);
