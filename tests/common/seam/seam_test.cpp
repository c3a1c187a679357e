// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/seam/seam.hpp"

#include <gtest/gtest.h>

namespace {

class counter_device : public device_lifecycle {
 public:
  virtual int number() = 0;

 protected:
  ~counter_device() = default;
};

class numbered final : public counter_device {
 public:
  explicit numbered(int n) : n_(n) {}
  int number() override { return n_; }

 private:
  int n_;
};

counter_device& platform_counter() {
  static numbered platform(0);
  return platform;
}

seam<counter_device> counter_seam{platform_counter};

// Installs nest: each puts back the device that was in use before it, as a dry run's devices
// over a test's fakes do, and the last one gives the seam back to the platform's device.
TEST(ScopedInstall, PutsBackTheDeviceInUseBeforeIt) {
  numbered fake(1);
  numbered dry(2);
  EXPECT_EQ(counter_seam.device().number(), 0);
  {
    scoped_install use_fake(counter_seam, fake);
    EXPECT_EQ(counter_seam.device().number(), 1);
    {
      scoped_install use_dry(counter_seam, dry);
      EXPECT_EQ(counter_seam.device().number(), 2);
    }
    EXPECT_EQ(counter_seam.device().number(), 1);
  }
  EXPECT_EQ(counter_seam.device().number(), 0);
}

}  // namespace
