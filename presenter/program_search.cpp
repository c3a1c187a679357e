// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/program_search.hpp"

namespace {

// The system's own searches, program_search_posix.cpp or program_search_win32.cpp.
class system_search final : public program_search_device {
 public:
  text program_file_for(const text& command_line) override {
    return ::program_file_for(command_line);
  }
  sound_search sound_file_for(const text& name) override { return ::sound_file_for(name); }
};

}  // namespace

program_search_device& platform_program_search_device() {
  static system_search search;
  return search;
}

seam<program_search_device> program_search_seam{platform_program_search_device};
