// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// jobcheck's clock: no pause is made. It starts at the real time of day and moves only by the
// sleeps asked of it, each a tick of the clock longer than asked: a real sleep lasts at least
// what it asks, and the work around it takes time too, so a wait bounded by the clock ends
// after as many sleeps as a real one does, never after one more.
#pragma once

#include <cstdint>

#include "common/time/clock.hpp"

// The clock's granularity: it reads milliseconds.
constexpr int64_t clock_tick_ms = 1;

class dry_clock final : public clock_device {
 public:
  explicit dry_clock(clock_device& under) : start_(under.now()) {}
  // The milliseconds the sleeps asked for.
  int64_t slept_ms() const { return slept_ms_; }
  local_time now() override;
  void sleep(uint32_t milliseconds) override {
    slept_ms_ += milliseconds;
    ++sleeps_;
  }

 private:
  local_time start_;
  int64_t slept_ms_ = 0;
  int64_t sleeps_ = 0;  // each moves the clock a tick more than asked
};
