// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Start and end of a program. A program names the seams of the devices it uses once, in its
// main: the start-up starts the device in use behind each, in that order, and the end stops
// them in the reverse order. A program with a console (showstop, webfetch) runs through
// run_program; jobcheck, which writes plain lines between the two, calls program_start and
// program_exit itself.
#pragma once

#include <cstddef>

#include "common/seam/seam.hpp"

// The seams of a program's devices, in the order they start: an array of the program's own.
//
//   device_seam* const webfetch_devices[] = {&command_line_seam, &files_seam, ...};
//   int main() { run_program(webfetch_main, webfetch_devices); }
class program_devices {
 public:
  template <std::size_t Count>
  program_devices(device_seam* const (&seams)[Count]) : seams_(seams), count_(Count) {}

  std::size_t size() const { return count_; }
  device_seam& operator[](std::size_t i) const { return *seams_[i]; }

 private:
  device_seam* const* seams_;
  std::size_t count_;
};

// Each device started in the list's order; each stopped in the reverse order.
void start_devices(program_devices devices);
void stop_devices(program_devices devices);

// The start-up that every program makes, before anything else: the platform's own (on Windows,
// floating point in double precision), then each device started in the list's order.
void program_start(program_devices devices);

// The end that every program makes: each device stopped in the reverse order, then the process
// exit with the given code.
[[noreturn]] void program_exit(program_devices devices, int exit_code);

// A console program: program_start, the main procedure, and program_exit with its result.
[[noreturn]] void run_program(int (*main_procedure)(), program_devices devices);

// The platform's own start-up (program_win32.cpp / program_posix.cpp).
void platform_start();

// The process exit with the given code (ExitProcess on Windows, exit on POSIX).
[[noreturn]] void platform_exit(int exit_code);
