// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Read before GoogleTest's own headers in the Windows tree (the -win32 compiler, the one the
// programs ship with). That runtime has no std::mutex or std::condition_variable; GoogleTest
// needs them for one class alone, Notification, with which its own tests start threads (ours
// start none). This is that class on an atomic flag instead; the rest of GoogleTest's locking
// uses Windows critical sections, which Windows XP has.
#pragma once

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true); }
  void WaitForNotification() {
    while (!notified_.load()) {
    }
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace internal
}  // namespace testing
