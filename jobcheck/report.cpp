// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/report.hpp"

// The last column stays free, so 80 gives 79. The 0 for no console or a single column tells
// wrapped() to leave lines whole.
int output_line_width(int columns) { return columns > 1 ? columns - 1 : 0; }

// Cuts only before spaces or inside a word and drops nothing, so the pieces without their leads
// join up to the line again. The lead is the line's own indent, two more spaces and the mark.
std::vector<text> wrapped(const text& line, int width) {
  if (width < 2 || static_cast<int>(line.size()) <= width) return {line};
  const size_t own = line.find_first_not_of(' ');
  text lead(own == text::npos ? 0 : own, ' ');
  lead += "  ";
  // A lead that leaves no room for a word is cut to the mark alone.
  if (static_cast<int>(lead.size() + 1) * 2 > width) lead.clear();
  lead += wrap_mark;
  std::vector<text> pieces;
  text rest = line;
  bool first = true;
  const auto limit = static_cast<size_t>(width);
  while (true) {
    const size_t room = limit - (first ? 0 : lead.size());
    if (rest.size() <= room) {
      pieces.push_back((first ? text() : lead) + rest);
      return pieces;
    }
    // At the first of the last run of spaces that fits: those spaces begin the next piece,
    // right after the mark, so none is lost or hidden at a piece's end.
    size_t cut = rest.rfind(' ', room);
    // Searching from room itself finds a space just past the piece, so a word that fills the room
    // stays whole. For "ab   cd" with room 4 the space at 4 is found and the walk back stops at 2.
    if (cut != text::npos) {
      while (cut > 0 && rest[cut - 1] == ' ') --cut;
    }
    // No space within the room but at the piece's start: the word is cut.
    if (cut == text::npos || cut == 0) cut = room;
    pieces.push_back((first ? text() : lead) + rest.substr(0, cut));
    rest = rest.substr(cut);
    first = false;
  }
}
