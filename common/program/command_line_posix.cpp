// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The POSIX command line, put together from the arguments the program was started with.
#include "common/program/command_line.hpp"

namespace {

int saved_argc = 0;
char** saved_argv = nullptr;

class posix_command_line final : public command_line_device {
 public:
  text line() override { return join_command_line(saved_argc, saved_argv); }
};

}  // namespace

void command_line_start(int argc, char** argv) {
  saved_argc = argc;
  saved_argv = argv;
}

command_line_device& platform_command_line_device() {
  static posix_command_line device;
  return device;
}
