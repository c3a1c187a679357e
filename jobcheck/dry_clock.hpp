// jobcheck's clock: no pause is made. It starts at the real time of day and moves only by the
// sleeps asked of it.
#pragma once

#include <cstdint>

#include "common/time/clock.hpp"

class dry_clock final : public clock_device {
 public:
  explicit dry_clock(clock_device& under) : start_(under.now()) {}
  int64_t slept_ms() const { return slept_ms_; }
  int sleeps() const { return sleeps_; }
  local_time now() override;
  void sleep(uint32_t milliseconds) override {
    slept_ms_ += milliseconds;
    ++sleeps_;
  }

 private:
  local_time start_;
  int64_t slept_ms_ = 0;
  int sleeps_ = 0;
};
