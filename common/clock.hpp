// Local time of day and sleeping, behind a seam so that tests can run on a settable clock.
#pragma once

#include <cstdint>

// Seconds since local midnight, in steps of a millisecond; falls back to 0 at midnight.
double clock_seconds();
// Blocks the thread for the given number of milliseconds (Windows: Sleep).
void sleep_ms(uint32_t milliseconds);

struct local_time {
  int hour;
  int minute;
  int second;
  int millisecond;
};

class clock_device {
 public:
  virtual ~clock_device() = default;
  virtual local_time now() = 0;
  virtual void sleep(uint32_t milliseconds) = 0;
};

clock_device& current_clock();
// Installs a clock (a test's fake); nullptr goes back to the platform's clock.
void use_clock_device(clock_device* device);
clock_device& platform_clock_device();
