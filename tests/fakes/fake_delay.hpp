// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// A delay loop for tests: every pause asked of it is noted (count and passes), none is run.
//
//   fake_delay delay;
//   scoped_install use(delay_seam, delay);
//   busy_delay(8);                        // delay.calls == {{8, passes}}
#pragma once

#include <cstdint>
#include <vector>

#include "presenter/delay.hpp"

class fake_delay final : public delay_device {
 public:
  std::vector<delay_pause> calls;
  // The passes of the pauses that had any, summed.
  int64_t passes_run = 0;

  void run_pause(const delay_pause& pause) override {
    calls.push_back(pause);
    if (pause.passes > 0) passes_run += pause.passes;
  }

  std::vector<int32_t> counts() const {
    std::vector<int32_t> result;
    for (const delay_pause& call : calls) result.push_back(call.count);
    return result;
  }
  std::vector<int32_t> passes() const {
    std::vector<int32_t> result;
    for (const delay_pause& call : calls) result.push_back(call.passes);
    return result;
  }
};
