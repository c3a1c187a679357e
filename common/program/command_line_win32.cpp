// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The Windows command line, as the process was given it.
#include <windows.h>

#include "common/program/command_line.hpp"

void platform_command_line_start(int, char**) {}

text platform_command_line() {
  const char* line = GetCommandLineA();
  return line != nullptr ? text(line) : text();
}
