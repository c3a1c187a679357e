// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The command tail cut from an arbitrary command line, directly and through the start-up's
// remembered tail, against the cutting rules: a quoted program name runs to the next quote
// (none: no tail), a line that begins with spaces only loses them, any other name runs to the
// first byte of 0x20 or below, a space there is skipped with the spaces after it, another low
// byte begins the tail. The tail is always the line's own end, unchanged.
#include <cstdint>

#include "common/program/command_line.hpp"
#include "fake_command_line.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

size_t after_spaces(const text& line, size_t at) {
  while (at < line.size() && line[at] == ' ') ++at;
  return at;
}

text model_tail(const text& line) {
  if (line.empty()) return text();
  size_t start;
  if (line[0] == '"') {
    const size_t closing = line.find('"', 1);
    if (closing == text::npos) return text();
    start = after_spaces(line, closing + 1);
  } else if (line[0] == ' ') {
    start = after_spaces(line, 0);
  } else {
    size_t end = 0;
    while (end < line.size() && static_cast<unsigned char>(line[end]) > 0x20) ++end;
    start = end < line.size() && line[end] == ' ' ? after_spaces(line, end) : end;
  }
  return line.substr(start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const text line(reinterpret_cast<const char*>(data), size);
  const text tail = cut_command_tail(line);
  FUZZ_CHECK(tail == model_tail(line));
  FUZZ_CHECK(tail.size() <= line.size());
  FUZZ_CHECK(line.compare(line.size() - tail.size(), tail.size(), tail) == 0);
  fake_command_line given(line);
  scoped_install use(command_line_seam, given);
  FUZZ_CHECK(command_tail() == tail);
  return 0;
}
