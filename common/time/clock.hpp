// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Local time of day and sleeping, behind a seam so that tests can run on a settable clock.
#pragma once

#include <cstdint>

#include "common/seam/seam.hpp"

struct local_time {
  int hour;
  int minute;
  int second;
  int millisecond;
};

constexpr int64_t milliseconds_per_day = 86400000;

// A time of day as milliseconds since midnight, and back (a count of a day or more wraps).
int32_t milliseconds_of_day(const local_time& time);
local_time time_of_day(int64_t milliseconds);

// Milliseconds since local midnight on the clock in use; falls back to 0 at midnight.
int32_t clock_milliseconds();
// The same in seconds, in steps of a millisecond.
double clock_seconds();
// Blocks the thread for the given number of milliseconds (Windows: Sleep).
void sleep_ms(uint32_t milliseconds);

class clock_device : public device_lifecycle {
 protected:
  ~clock_device() = default;

 public:
  virtual local_time now() = 0;
  virtual void sleep(uint32_t milliseconds) = 0;
};

// The clock in use: the platform's own unless a test installed another.
extern seam<clock_device> clock_seam;
inline clock_device& current_clock() { return clock_seam.device(); }
clock_device& platform_clock_device();
