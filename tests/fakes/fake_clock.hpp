// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A clock for tests: a settable time of day; sleeping advances it and is recorded.
//
//   fake_clock clock({0, 0, 1, 500});     // 00:00:01.500
//   scoped_install use(clock_seam, clock); // installs it for the life of the scope
//   sleep_ms(20);                         // clock.sleeps == {20}, the time is 00:00:01.520
//   clock.on_sleep = [&](uint32_t) {...}; // runs after each sleep (to make a key arrive, say)
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/time/clock.hpp"
#include "common/seam/seam.hpp"

class fake_clock : public clock_device {
 public:
  explicit fake_clock(local_time start = {0, 0, 0, 0});

  void set(local_time time);
  // Milliseconds since midnight, 0 to 86399999.
  int64_t milliseconds() const { return milliseconds_; }

  std::vector<uint32_t> sleeps;
  uint64_t total_slept() const { return total_slept_; }
  std::function<void(uint32_t milliseconds)> on_sleep;
  // A test whose code waits for ever stops (abort) once this much time has been slept.
  uint64_t sleep_limit = 24ull * 3600000;

  local_time now() override;
  // Advances the time, falling back to 0 at midnight as the real clock does.
  void sleep(uint32_t milliseconds) override;

 private:
  int64_t milliseconds_ = 0;
  uint64_t total_slept_ = 0;
};
