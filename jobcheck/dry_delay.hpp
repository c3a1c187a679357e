// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// jobcheck's delay loop: the passes of each pause are counted, not run.
#pragma once

#include <cstdint>

#include "presenter/delay.hpp"

class dry_delay final : public delay_device {
 public:
  int64_t passes() const { return passes_; }
  int pauses() const { return pauses_; }
  void run_pause(const delay_pause& pause) override {
    if (pause.passes < 1) return;
    passes_ += pause.passes;
    ++pauses_;
  }

 private:
  int64_t passes_ = 0;
  int pauses_ = 0;
};
