// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include <windows.h>

#include "common/program/command_line.hpp"
#include "presenter/program_search.hpp"

namespace {

// SearchPathA's order: the program's folder, the current folder, the system folders, the PATH;
// the extension, when given, is added to a name without one.
text searched(const text& name, const char* extension) {
  if (name.empty()) return text();
  char found[MAX_PATH + 1] = {};
  const DWORD length = SearchPathA(nullptr, name.c_str(), extension, MAX_PATH, found, nullptr);
  if (length == 0 || length > MAX_PATH) return text();
  return text(found);
}

// A program file found for a name; ".exe" is added to a name without an extension. Only a
// program file starts: the start of a text file or a folder fails.
text program_searched(const text& name) {
  const text found = searched(name, ".exe");
  DWORD kind = 0;
  if (found.empty() || !GetBinaryTypeA(found.c_str(), &kind)) return text();
  return found;
}

// A file the sound service can open for reading; a folder is none.
bool readable_file(const text& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

class win32_program_search final : public program_search_device {
 public:
  text program_file_for(const text& command_line) override {
    if (command_line.empty()) return text();
    // A quoted name is cut as the command tail's is: to the closing quote, or to the end.
    if (command_line[0] == '"') {
      return program_searched(split_program_and_tail(command_line).name);
    }
    // Unquoted: each run of words up to a space in turn, the shortest first.
    size_t end = 0;
    for (;;) {
      end = command_line.find_first_of(" \t", end);
      const text found = program_searched(command_line.substr(0, end));
      if (!found.empty() || end == text::npos) return found;
      ++end;
    }
  }

  sound_search sound_file_for(const text& name) override {
    sound_search search;
    search.player_found = true;
    search.default_sound_instead = true;
    // The sound service looks for the file as the system's file search does.
    const text found = searched(name, nullptr);
    if (!found.empty() && readable_file(found)) search.file = found;
    return search;
  }
};

}  // namespace

program_search_device& platform_program_search_device() {
  static win32_program_search search;
  return search;
}
