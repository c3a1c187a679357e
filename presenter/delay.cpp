// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The delay loop and the device that runs it: the same code on every platform.
#include "presenter/delay.hpp"

namespace {

class running_delay final : public delay_device {
 public:
  void run_pause(const delay_pause& pause) override { run_delay_passes(pause.passes); }
};

}  // namespace

seam<delay_device> delay_seam{platform_delay_device};

delay_device& platform_delay_device() {
  static running_delay device;
  return device;
}

void run_delay_passes(int32_t passes) {
  // Counted from 0, so that the counter never steps past the largest 32-bit number.
  for (int32_t pass = 0; pass < passes; ++pass) {
    // An empty barrier that claims to change the counter: the compiler can neither drop the
    // loop nor fold its passes together, and adds no instruction to a pass.
    __asm__ __volatile__("" : "+r"(pass));
  }
}
