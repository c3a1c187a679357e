// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The stopwatch on POSIX: CLOCK_MONOTONIC.
#include <ctime>

#include "common/time/stopwatch.hpp"

namespace {

class posix_stopwatch : public stopwatch_device {
 public:
  double milliseconds() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  }
};

}  // namespace

stopwatch_device& platform_stopwatch_device() {
  static posix_stopwatch stopwatch;
  return stopwatch;
}
