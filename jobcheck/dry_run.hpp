// A dry run: the program's own flow on jobcheck's dry devices. Each device is made over the
// device in use below it (the platform's, or a test's fake), which it only reads from, and is
// installed for the dry run's life; then the previous devices are back.
#pragma once

#include "common/console/console_device.hpp"
#include "jobcheck/dry_console.hpp"
#include "jobcheck/dry_desktop.hpp"
#include "jobcheck/dry_files.hpp"
#include "jobcheck/dry_net.hpp"
#include "jobcheck/dry_pauses.hpp"

class dry_run {
 public:
  // The console model's size: the real console's.
  dry_run(int columns, int rows);
  ~dry_run();
  dry_run(const dry_run&) = delete;
  dry_run& operator=(const dry_run&) = delete;

  dry_files files;
  dry_console console;
  dry_clock clock;
  dry_delay delay;
  dry_desktop desktop;
  dry_net net;

 private:
  os_files_device* files_before_;
  console_device* console_before_;
  clock_device* clock_before_;
  delay_device* delay_before_;
  desktop_device* desktop_before_;
  net_device* net_before_;
};
