// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Time of day and sleeping through the installed clock device.
#include "common/time/clock.hpp"

seam<clock_device> clock_seam{platform_clock_device};

int32_t milliseconds_of_day(const local_time& time) {
  return time.hour * 3600000 + time.minute * 60000 + time.second * 1000 + time.millisecond;
}

local_time time_of_day(int64_t milliseconds) {
  const int64_t ms = (milliseconds % milliseconds_per_day + milliseconds_per_day) % milliseconds_per_day;
  return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
          static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

int32_t clock_milliseconds() { return milliseconds_of_day(current_clock().now()); }

double clock_seconds() { return clock_milliseconds() / 1000.0; }

void sleep_ms(uint32_t milliseconds) { current_clock().sleep(milliseconds); }
