// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// jobcheck's stopwatch: the one below, read as it is. A reading has no effect to hold back, and
// the measure of the delay loop, which may run during a dry run, needs the real one.
#pragma once

#include "common/time/stopwatch.hpp"

class dry_stopwatch final : public stopwatch_device {
 public:
  explicit dry_stopwatch(stopwatch_device& under) : under_(under) {}
  double milliseconds() override { return under_.milliseconds(); }

 private:
  stopwatch_device& under_;
};
