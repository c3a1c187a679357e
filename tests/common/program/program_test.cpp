// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/program/program.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the order in which devices behind seams are started and stopped, by having each
// logged_device append its name to one log. The log is shared by the tests, so each clears it
// first.
std::vector<std::string> lifecycle_log;

class logged_device final : public device_lifecycle {
 public:
  // Keeps the pointer, not a copy, so the name must outlive the device; string literals do.
  explicit logged_device(const char* name) : name_(name) {}
  void start() override { lifecycle_log.push_back(std::string("start ") + name_); }
  void stop() override { lifecycle_log.push_back(std::string("stop ") + name_); }

 private:
  const char* name_;
};

logged_device& platform_first() {
  static logged_device device("first");
  return device;
}
logged_device& platform_second() {
  static logged_device device("second");
  return device;
}

seam<logged_device> first_seam{platform_first};
seam<logged_device> second_seam{platform_second};
// The array order is the start order; stopping runs through it backwards.
device_seam* const devices[] = {&first_seam, &second_seam};

TEST(program_devices, StartInTheirOrderAndStopInTheReverseOrder) {
  lifecycle_log.clear();
  start_devices(devices);
  stop_devices(devices);
  EXPECT_EQ(lifecycle_log,
            (std::vector<std::string>{"start first", "start second", "stop second", "stop first"}));
}

TEST(program_devices, TheDeviceInUseIsTheOneStartedAndStopped) {
  lifecycle_log.clear();
  // Declared before the install, so it is destroyed after the install has ended.
  logged_device fake("fake");
  scoped_install use(second_seam, fake);
  start_devices(devices);
  stop_devices(devices);
  // "second" is missing: the platform's device behind that seam is neither started nor stopped
  // while the fake is in use.
  EXPECT_EQ(lifecycle_log,
            (std::vector<std::string>{"start first", "start fake", "stop fake", "stop first"}));
}

}  // namespace
