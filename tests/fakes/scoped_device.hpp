// Installs a test's device behind a seam for the life of the scope, then gives the seam back
// to the platform's device.
//
//   fake_clock clock;
//   scoped_device use(clock_seam, clock);
#pragma once

#include "common/process/seam.hpp"

template <class Device>
class scoped_device {
 public:
  scoped_device(seam<Device>& where, Device& device) : seam_(where) { seam_.install(&device); }
  ~scoped_device() { seam_.install(nullptr); }
  scoped_device(const scoped_device&) = delete;
  scoped_device& operator=(const scoped_device&) = delete;

 private:
  seam<Device>& seam_;
};

// A fake of a derived type installs as the seam's device type.
template <class Device, class Fake>
scoped_device(seam<Device>&, Fake&) -> scoped_device<Device>;
