// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fetcher/webfetch_devices.hpp"

#include "common/console/console.hpp"
#include "common/files/files.hpp"
#include "common/program/command_line.hpp"
#include "common/time/clock.hpp"
#include "common/time/stopwatch.hpp"
#include "fetcher/net.hpp"

program_devices webfetch_devices() {
  static device_seam* const devices[] = {&command_line_seam, &files_seam, &console_seam,
                                         &clock_seam,        &stopwatch_seam, &net_seam};
  return devices;
}
