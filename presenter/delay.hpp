// The seam under the presenter's pauses: the empty loop that busy_delay runs. The platform's
// device runs every pass; jobcheck's dry run installs one that only counts them.
#pragma once

#include <cstdint>

#include "common/process/seam.hpp"

class delay_device {
 public:
  virtual ~delay_device() = default;
  // Runs the passes of one pause; none when below 1.
  virtual void run_passes(int32_t passes) = 0;
};

extern seam<delay_device> delay_seam;
inline delay_device& current_delay() { return delay_seam.device(); }
// The device that runs the passes (run_delay_passes).
delay_device& platform_delay_device();
