// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/showstop_devices.hpp"

#include "common/console/console.hpp"
#include "common/files/files.hpp"
#include "common/program/command_line.hpp"
#include "common/time/clock.hpp"
#include "common/time/stopwatch.hpp"
#include "presenter/delay.hpp"
#include "presenter/desktop.hpp"
#include "presenter/program_search.hpp"

// Gives each caller the same fixed table of device seams, held by address.
program_devices showstop_devices() {
  // Static, so the array outlives the call and a result that only refers to it stays valid; an
  // entry's place here is its device's place in the start order.
  static device_seam* const devices[] = {&command_line_seam, &files_seam,     &console_seam,
                                         &clock_seam,        &stopwatch_seam, &delay_seam,
                                         &program_search_seam, &desktop_seam};
  return devices;
}
