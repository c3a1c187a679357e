// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The local clock and sleeping on Windows.
#include <windows.h>

#include "common/time/clock.hpp"

namespace {

class win32_clock : public clock_device {
 public:
  local_time now() override {
    SYSTEMTIME time{};
    GetLocalTime(&time);
    return {time.wHour, time.wMinute, time.wSecond, time.wMilliseconds};
  }

  void sleep(uint32_t milliseconds) override { Sleep(milliseconds); }
};

}  // namespace

clock_device& platform_clock_device() {
  static win32_clock clock;
  return clock;
}
