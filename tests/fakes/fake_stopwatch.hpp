// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A stopwatch for tests: each reading is the next of a script; when the script is used up,
// every reading gives the last one again.
//
//   fake_stopwatch stopwatch({0, 1, 1, 26});
//   scoped_install use(stopwatch_seam, stopwatch);
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "common/time/stopwatch.hpp"
#include "common/seam/seam.hpp"

class fake_stopwatch : public stopwatch_device {
 public:
  explicit fake_stopwatch(std::vector<double> readings = {}) : readings_(std::move(readings)) {}

  int readings_taken = 0;

  double milliseconds() override {
    ++readings_taken;
    if (readings_.empty()) return 0;
    const double reading = readings_[next_];
    if (next_ + 1 < readings_.size()) ++next_;
    return reading;
  }

 private:
  std::vector<double> readings_;
  size_t next_ = 0;
};
