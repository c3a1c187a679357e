// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/dry_clock.hpp"

local_time dry_clock::now() {
  return time_of_day(milliseconds_of_day(start_) + slept_ms_ + sleeps_ * clock_tick_ms);
}
