// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/dry_run.hpp"

dry_run::dry_run(int columns, int rows)
    : files(current_files()),
      console(columns, rows),
      clock(current_clock()),
      stopwatch(current_stopwatch()),
      desktop(current_desktop()),
      net(current_net()),
      files_in_use_(files_seam, files),
      console_in_use_(console_seam, console),
      clock_in_use_(clock_seam, clock),
      stopwatch_in_use_(stopwatch_seam, stopwatch),
      delay_in_use_(delay_seam, delay),
      desktop_in_use_(desktop_seam, desktop),
      net_in_use_(net_seam, net) {
  // As the program's start: colours 7 on 0, no scroll pending; the dry console keeps no mode.
  console_start();
}

dry_run::~dry_run() = default;
