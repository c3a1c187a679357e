// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A steady count of milliseconds, for timing the delay loop (jobcheck) and the rest of a wait cut
// short (the POSIX console): not the time of day, which jumps at midnight and moves in steps of
// up to 16 ms on Windows. Behind a seam, so that tests run on a scripted one.
#pragma once

#include "common/seam/seam.hpp"

class stopwatch_device : public device_lifecycle {
 protected:
  ~stopwatch_device() = default;

 public:
  // Milliseconds from some fixed start, never going back (Windows: QueryPerformanceCounter;
  // POSIX: CLOCK_MONOTONIC).
  virtual double milliseconds() = 0;
};

extern seam<stopwatch_device> stopwatch_seam;
inline stopwatch_device& current_stopwatch() { return stopwatch_seam.device(); }
// The platform's stopwatch (stopwatch_win32.cpp / stopwatch_posix.cpp).
stopwatch_device& platform_stopwatch_device();
