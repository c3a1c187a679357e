// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The command tail: the program's command line without the program's own name.
#include "common/program/command_line.hpp"

seam<command_line_device> command_line_seam{platform_command_line_device};

namespace {

size_t skip_spaces(const text& line, size_t from) {
  while (from < line.size() && line[from] == ' ') ++from;
  return from;
}

}  // namespace

command_parts split_program_and_tail(const text& line) {
  if (line.empty()) return {};
  if (line[0] == '"') {
    const size_t closing = line.find('"', 1);
    if (closing == text::npos) return {line.substr(1), text()};
    return {line.substr(1, closing - 1), line.substr(skip_spaces(line, closing + 1))};
  }
  if (line[0] == ' ') return {text(), line.substr(skip_spaces(line, 0))};
  size_t end = 0;
  while (end < line.size() && static_cast<unsigned char>(line[end]) > 0x20) ++end;
  const text name = line.substr(0, end);
  if (end == line.size()) return {name, text()};
  // A space ends the name and is skipped with the spaces after it; any other low byte
  // (a TAB, say) ends the name too but belongs to the tail.
  if (line[end] == ' ') return {name, line.substr(skip_spaces(line, end))};
  return {name, line.substr(end)};
}

text cut_command_tail(const text& line) { return split_program_and_tail(line).tail; }

text join_command_line(int argc, const char* const* argv) {
  text line;
  for (int i = 0; i < argc; ++i) {
    const text argument = argv[i] != nullptr ? argv[i] : "";
    if (i > 0) line += ' ';
    if (i == 0 && argument.find(' ') != text::npos) {
      line += '"' + argument + '"';
    } else {
      line += argument;
    }
  }
  return line;
}

text command_tail() { return cut_command_tail(current_command_line().line()); }
