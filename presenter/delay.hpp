// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The seam under the presenter's pauses: the empty loop that busy_delay runs. The platform's
// device runs every pass, the same code on every platform (delay.cpp); jobcheck's dry run
// installs one that only counts them, and tests one that records each pause.
#pragma once

#include <cstdint>

#include "common/seam/seam.hpp"

// One pause as busy_delay asks it: the count it was given and the passes of the loop that the
// count comes to with the delay scale (busy_delay_passes).
struct delay_pause {
  int32_t count;
  int32_t passes;
  bool operator==(const delay_pause& other) const {
    return count == other.count && passes == other.passes;
  }
};

class delay_device : public device_lifecycle {
 protected:
  ~delay_device() = default;

 public:
  // Runs the passes of one pause; none when below 1.
  virtual void run_pause(const delay_pause& pause) = 0;
};

extern seam<delay_device> delay_seam;
inline delay_device& current_delay() { return delay_seam.device(); }
// The device that runs the passes (run_delay_passes).
delay_device& platform_delay_device();

// The empty loop alone: the passes, none when below 1. No clock, no sleep.
void run_delay_passes(int32_t passes);
