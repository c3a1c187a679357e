// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The Windows command line, as the process was given it.
#include <windows.h>

#include "common/program/command_line.hpp"

namespace {

class win32_command_line final : public command_line_device {
 public:
  text line() override {
    const char* line = GetCommandLineA();
    return line != nullptr ? text(line) : text();
  }
};

}  // namespace

// The system keeps the line: nothing to take from main.
void command_line_start(int, char**) {}

command_line_device& platform_command_line_device() {
  static win32_command_line device;
  return device;
}
