/*
 * Tests clock_seconds and sleep_ms on exact times from a fake_clock that scoped_device puts behind
 * clock_seam, then, with no fake in place, on the platform's clock within loose limits.
 */
#include "common/process/clock.hpp"

#include <gtest/gtest.h>

#include "fake_clock.hpp"

namespace {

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
  scoped_device use(clock_seam, clock);
  for (const time_case& c : cases) {
    clock.set(c.time);
    EXPECT_DOUBLE_EQ(clock_seconds(), c.seconds);
  }
}

TEST(ClockSeconds, FallsBackToZeroAtMidnight) {
  fake_clock clock({23, 59, 59, 990});
  scoped_device use(clock_seam, clock);
  const double before = clock_seconds();
  // The fake's time moves on by the 20 ms asked: 23:59:59.990 becomes 00:00:00.010, so the next
  // reading is 0.01.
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
    // One millisecond of slack, since readings count in milliseconds.
    EXPECT_GE(slept, 0.029);
  }
  EXPECT_LT(slept, 5.0);
}

}  // namespace
