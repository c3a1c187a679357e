// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/time/clock.hpp"

#include <gtest/gtest.h>

#include "fake_clock.hpp"

namespace {

// Checks the conversion between milliseconds and a time of day, the seconds read from the clock,
// and a real sleep. Tests that need a known time install a fake_clock in clock_seam for their
// scope; the last one installs nothing and so takes real time to run.
TEST(ClockSeconds, CountsMillisecondsSinceLocalMidnight) {
  struct time_case {
    local_time time;
    double seconds;
  };
  const time_case cases[] = {
      {{0, 0, 0, 0}, 0.0},
      {{0, 0, 1, 500}, 1.5},
      {{1, 2, 3, 4}, 3723.004},
      {{23, 59, 59, 999}, 86399.999},
  };
  fake_clock clock;
  scoped_install use(clock_seam, clock);
  for (const time_case& c : cases) {
    clock.set(c.time);
    EXPECT_DOUBLE_EQ(clock_seconds(), c.seconds);
  }
}

TEST(TimeOfDay, TurnsMillisecondsIntoATimeOfDayAndWrapsByTheDay) {
  struct day_case {
    int64_t milliseconds;
    local_time time;
  };
  // Whole days drop out, so 86400005 is 5 ms past midnight. The -1 row needs more than a plain %,
  // which in C++ leaves -1 instead of 86399999.
  const day_case cases[] = {
      {0, {0, 0, 0, 0}},
      {3723004, {1, 2, 3, 4}},
      {86399999, {23, 59, 59, 999}},
      {86400000, {0, 0, 0, 0}},
      {86400005, {0, 0, 0, 5}},
      {-1, {23, 59, 59, 999}},
  };
  for (const day_case& c : cases) {
    const local_time t = time_of_day(c.milliseconds);
    EXPECT_EQ(t.hour, c.time.hour) << c.milliseconds;
    EXPECT_EQ(t.minute, c.time.minute) << c.milliseconds;
    EXPECT_EQ(t.second, c.time.second) << c.milliseconds;
    EXPECT_EQ(t.millisecond, c.time.millisecond) << c.milliseconds;
    // Only values within one day survive the way back; 86400000 would return as 0.
    if (c.milliseconds >= 0 && c.milliseconds < milliseconds_per_day) {
      EXPECT_EQ(milliseconds_of_day(t), c.milliseconds);
    }
  }
}

TEST(ClockSeconds, FallsBackToZeroAtMidnight) {
  fake_clock clock({23, 59, 59, 990});
  scoped_install use(clock_seam, clock);
  const double before = clock_seconds();
  // From 23:59:59.990, 20 ms passes midnight by 10 ms, hence the 0.01 below.
  sleep_ms(20);
  EXPECT_DOUBLE_EQ(clock_seconds(), 0.01);
  EXPECT_LT(clock_seconds() - before, 0.0);
  EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{20});
}

TEST(PlatformClock, SleepsAtLeastTheTimeAsked) {
  const double before = clock_seconds();
  sleep_ms(30);
  const double slept = clock_seconds() - before;
  // A reading across midnight goes negative; skip the check then.
  if (slept >= 0) {
    // The bound is a millisecond under the 30 asked, as a difference of two doubles can land just
    // below 0.030.
    EXPECT_GE(slept, 0.029);
  }
  EXPECT_LT(slept, 5.0);
}

}  // namespace
