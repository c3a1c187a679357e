// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The lines jobcheck prints, and how a line is kept within the width of a console.
#pragma once

#include <cstdint>
#include <vector>

#include "common/text/text.hpp"

struct report {
  std::vector<text> lines;
  void line(const text& s) { lines.push_back(s); }
};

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
