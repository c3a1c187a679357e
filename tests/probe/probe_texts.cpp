// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Texts: the cuts and searches, the command tail and the URL split.
#include <climits>

#include "common/program/command_line.hpp"
#include "fetcher/download.hpp"
#include "probe_support.hpp"

namespace {

// The length runs from 0 to longest, both included.
text short_text(probe_random& random, uint32_t longest) {
  // The explicit length of 16 is needed because the alphabet holds a zero byte, where a plain C
  // string would end after "ab -.A".
  static const text alphabet("ab -.A\x00Z\t\x80\x8e\x99\xa5\xc4\xff:", 16);
  text s;
  for (uint32_t n = random.below(longest + 1); n > 0; --n) s += alphabet[random.below(static_cast<uint32_t>(alphabet.size()))];
  return s;
}

// One in four positions is an extreme or a value next to zero. The others run from -3 to 15, which
// reaches past both ends of the 12-byte texts used below.
int32_t position(probe_random& random) {
  static const std::vector<int32_t> edges = {0, -1, 1, INT32_MIN, INT32_MAX, INT32_MIN + 1, -2};
  return random.chance(4) ? random.pick(edges) : static_cast<int32_t>(random.between(-3, 15));
}

}  // namespace

void probe_text_cuts(probe_random& random, probe_output& out) {
  for (int i = 0; i < 2500; ++i) {
    const text s = short_text(random, 12);
    // One pattern in three is cut from the text itself, so that searches also meet patterns that
    // occur in it.
    const text pattern = random.chance(3) ? text_mid(s, position(random), random.below(4)) : short_text(random, 3);
    const int32_t start = position(random);
    const int32_t n = position(random);
    // The same n serves as the count for the left, right, middle and fixed-width cuts, and start
    // as the position for the middle cuts and both searches.
    out.line({"cuts", printable(s), printable(pattern), integer_text(start), integer_text(n),
              printable(text_left(s, n)), printable(text_right(s, n)), printable(text_mid(s, start)),
              printable(text_mid(s, start, n)), integer_text(text_find(start, s, pattern)),
              integer_text(text_find_any(start, s, pattern)), printable(text_trim(s)), printable(text_lower(s)),
              printable(fixed_text(s, n))});
  }
}

void probe_command_tail(probe_random& random, probe_output& out) {
  static const std::vector<text> pieces = {"\"", " ", "  ", "\t", "prog.exe", "C:\\Program Files\\showstop.exe",
                                           "a", "Intro.WAV", "\x01", "\x1f", "\x20", "!", "x y", "\"\"", "\r", "\n"};
  for (int i = 0; i < 1500; ++i) {
    // Up to six pieces are joined, so quotes may be left unpaired, and zero pieces give an empty
    // line.
    const text line = random.pieces(pieces, random.below(7));
    out.line({"tail", printable(line), printable(cut_command_tail(line))});
  }
}

void probe_split_url(probe_random& random, probe_output& out) {
  // The zero byte is built by count, since a "\0" literal would convert to an empty text.
  static const std::vector<text> pieces = {"http", "https", ":", "/", "//", "name", "a", ".", ":80", "?q=1",
                                           text(1, '\0'), " ", "%20", "localhost", "x/y", "\\"};
  for (int i = 0; i < 1500; ++i) {
    const text url = random.pieces(pieces, random.below(8));
    // The "-" marks show in the output wherever split_url leaves an argument unassigned;
    // request_text then receives whatever path holds after the split.
    text scheme = "-";
    text host = "-";
    text path = "-";
    split_url(url, scheme, host, path);
    out.line({"url", printable(url), printable(scheme), printable(host), printable(path),
              printable(request_text(path))});
  }
}
