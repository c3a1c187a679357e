// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// The device behind a seam: the platform's own unless another was installed for a scope.
//
//   // clock.hpp: the device interface, the seam, the platform's device
//   class clock_device { ... };
//   extern seam<clock_device> clock_seam;
//   inline clock_device& current_clock() { return clock_seam.device(); }
//   clock_device& platform_clock_device();  // clock_win32.cpp / clock_posix.cpp
//
//   seam<clock_device> clock_seam{platform_clock_device};  // clock.cpp
//
//   fake_clock clock;                          // a test's fake, or a dry device
//   scoped_install use(clock_seam, clock);     // in use for the scope, then the one before
//
// The seam is constant-initialised, so it may be used at any time, also during start-up.
//
// Every device starts and stops by the same two calls, made by the program's start-up and end
// for each seam it names (run_program, common/program/program.hpp) on the device in use then:
//
//   device_seam* const webfetch_devices[] = {&command_line_seam, &files_seam, ..., &net_seam};
//   int main() { run_program(webfetch_main, webfetch_devices); }
#pragma once

// What every device has: start() at the program's start-up, before the first call, and stop()
// at its end, after the last; both do nothing unless the device has something to do then.
class device_lifecycle {
 public:
  virtual void start() {}
  virtual void stop() {}

 protected:
  // A device lives in a static or a scope and is never deleted through its seam.
  ~device_lifecycle() = default;
};

// A seam as the program's start-up and end see it: the device in use, to start or stop.
class device_seam {
 public:
  virtual device_lifecycle& device_in_use() const = 0;

 protected:
  constexpr device_seam() = default;
  ~device_seam() = default;
};

template <class Device>
class scoped_install;

template <class Device>
class seam final : public device_seam {
 public:
  using platform_device = Device& (*)();

  constexpr explicit seam(platform_device platform) : platform_(platform) {}
  seam(const seam&) = delete;
  seam& operator=(const seam&) = delete;

  Device& device() const { return installed_ != nullptr ? *installed_ : platform_(); }
  device_lifecycle& device_in_use() const override { return device(); }

 private:
  friend class scoped_install<Device>;

  platform_device platform_;
  Device* installed_ = nullptr;  // nullptr: the platform's device
};

// Installs a device behind a seam for the life of the scope, then puts back the device that was
// in use before it: installs nest, as a dry run's devices over a test's fakes do.
template <class Device>
class scoped_install {
 public:
  scoped_install(seam<Device>& where, Device& device)
      : seam_(where), before_(where.installed_) {
    seam_.installed_ = &device;
  }
  ~scoped_install() { seam_.installed_ = before_; }
  scoped_install(const scoped_install&) = delete;
  scoped_install& operator=(const scoped_install&) = delete;

 private:
  seam<Device>& seam_;
  Device* before_;
};

// A device of a derived type installs as the seam's device type.
template <class Device, class Derived>
scoped_install(seam<Device>&, Derived&) -> scoped_install<Device>;
