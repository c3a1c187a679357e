#include <windows.h>

#include "common/program/command_line.hpp"
#include "presenter/program_search.hpp"

namespace {

// SearchPathA's order: the program's folder, the current folder, the system folders, the PATH;
// ".exe" is added to a name without an extension. A file found must be a program.
text searched(const text& name) {
  if (name.empty()) return text();
  char found[MAX_PATH + 1] = {};
  const DWORD length = SearchPathA(nullptr, name.c_str(), ".exe", MAX_PATH, found, nullptr);
  if (length == 0 || length > MAX_PATH) return text();
  // Only a program file starts: the start of a text file or a folder fails.
  DWORD kind = 0;
  if (!GetBinaryTypeA(found, &kind)) return text();
  return text(found);
}

}  // namespace

text program_file_for(const text& command_line) {
  if (command_line.empty()) return text();
  // A quoted name is cut as the command tail's is: to the closing quote, or to the end.
  if (command_line[0] == '"') return searched(split_program_and_tail(command_line).name);
  // Unquoted: each run of words up to a space in turn, the shortest first.
  size_t end = 0;
  for (;;) {
    end = command_line.find_first_of(" \t", end);
    const text found = searched(command_line.substr(0, end));
    if (!found.empty() || end == text::npos) return found;
    ++end;
  }
}
