// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fake_clock.hpp"

#include <cstdlib>

// Holds a time of day as milliseconds since midnight that moves only when it is set or slept on.
fake_clock::fake_clock(local_time start) { set(start); }

void fake_clock::set(local_time time) {
  milliseconds_ = milliseconds_of_day(time) % milliseconds_per_day;
}

local_time fake_clock::now() { return time_of_day(milliseconds_); }

void fake_clock::sleep(uint32_t milliseconds) {
  sleeps.push_back(milliseconds);
  total_slept_ += milliseconds;
  milliseconds_ = (milliseconds_ + milliseconds) % milliseconds_per_day;
  // The total does not wrap at midnight, so an endless run of sleeps does reach the limit.
  if (total_slept() > sleep_limit) std::abort();
  // Runs last, so the hook already sees the advanced time.
  if (on_sleep) on_sleep(milliseconds);
}
