// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Start and end of every program.
#include "common/program/program.hpp"

#include "common/console/console.hpp"
#include "common/files/files.hpp"
#include "common/program/command_line.hpp"

void program_start(int argc, char** argv) {
  platform_start();
  command_line_start(argc, argv);
  files_start();
}

void program_exit(int exit_code) {
  files_stop();
  platform_exit(exit_code);
}

void run_program(int argc, char** argv, int (*main_procedure)()) {
  program_start(argc, argv);
  console_start();
  const int result = main_procedure();
  console_stop();
  program_exit(result);
}
