// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The Windows command line, as the process was given it.
#include <windows.h>

#include "common/program/command_line.hpp"
#include "common/seam/system_calls.hpp"

namespace {

system_call<LPSTR()> get_command_line_call{
    "GetCommandLineA", []() { return GetCommandLineA(); }, nullptr};

system_call_entry* const calls[] = {&get_command_line_call};

class win32_command_line final : public command_line_device {
 public:
  text line() override {
    const char* line = get_command_line_call();
    return line != nullptr ? text(line) : text();
  }
};

}  // namespace

system_call_table& command_line_system_calls() {
  static system_call_table table{calls};
  return table;
}

command_line_device& platform_command_line_device() {
  static win32_command_line device;
  return device;
}
