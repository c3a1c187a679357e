// Time of day and sleeping through the installed clock device.
#include "common/process/clock.hpp"

seam<clock_device> clock_seam{platform_clock_device};

int32_t clock_milliseconds() {
  const local_time t = current_clock().now();
  return t.hour * 3600000 + t.minute * 60000 + t.second * 1000 + t.millisecond;
}

double clock_seconds() { return clock_milliseconds() / 1000.0; }

void sleep_ms(uint32_t milliseconds) { current_clock().sleep(milliseconds); }
