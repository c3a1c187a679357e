// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The stopwatch on Windows: the performance counter (every Windows from 2000 on has one).
#include <windows.h>

#include "common/time/stopwatch.hpp"

namespace {

class win32_stopwatch : public stopwatch_device {
 public:
  double milliseconds() override {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER now{};
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0) {
      return static_cast<double>(GetTickCount());
    }
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
  }
};

}  // namespace

stopwatch_device& platform_stopwatch_device() {
  static win32_stopwatch stopwatch;
  return stopwatch;
}
