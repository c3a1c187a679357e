// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A dry run: the program's own flow on jobcheck's dry devices. Each device is made over the
// device in use below it (the platform's, or a test's fake), which it only reads from, and is
// installed for the dry run's life; then the devices before are back.
#pragma once

#include "common/seam/seam.hpp"
#include "jobcheck/dry_clock.hpp"
#include "jobcheck/dry_console.hpp"
#include "jobcheck/dry_delay.hpp"
#include "jobcheck/dry_desktop.hpp"
#include "jobcheck/dry_files.hpp"
#include "jobcheck/dry_net.hpp"
#include "jobcheck/dry_stopwatch.hpp"

class dry_run {
 public:
  // The console model's size: the real console's.
  dry_run(int columns, int rows);
  // Out of line: the devices' ends are made once, not at every dry run.
  ~dry_run();
  dry_run(const dry_run&) = delete;
  dry_run& operator=(const dry_run&) = delete;

  dry_files files;
  dry_console console;
  dry_clock clock;
  dry_stopwatch stopwatch;
  dry_delay delay;
  dry_desktop desktop;
  dry_net net;

 private:
  scoped_install<files_device> files_in_use_;
  scoped_install<console_device> console_in_use_;
  scoped_install<clock_device> clock_in_use_;
  scoped_install<stopwatch_device> stopwatch_in_use_;
  scoped_install<delay_device> delay_in_use_;
  scoped_install<desktop_device> desktop_in_use_;
  scoped_install<net_device> net_in_use_;
};
