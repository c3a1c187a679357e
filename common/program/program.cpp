// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Start and end of every program.
#include "common/program/program.hpp"

void start_devices(program_devices devices) {
  // Looks the device up now, so one installed behind the seam later is not started here.
  for (std::size_t i = 0; i < devices.size(); ++i) devices[i].device_in_use().start();
}

void stop_devices(program_devices devices) {
  // i stays one above the index because an unsigned count cannot go below zero: three devices stop
  // as 2, 1, 0.
  for (std::size_t i = devices.size(); i > 0; --i) devices[i - 1].device_in_use().stop();
}

void program_start(program_devices devices) {
  platform_start();
  start_devices(devices);
}

void program_exit(program_devices devices, int exit_code) {
  // Must come first, since platform_exit never returns.
  stop_devices(devices);
  platform_exit(exit_code);
}

void run_program(int (*main_procedure)(), program_devices devices) {
  program_start(devices);
  const int result = main_procedure();
  program_exit(devices, result);
}
