// The device behind a seam: the platform's own unless a test installed another.
//
//   seam<clock_device> clock_seam{platform_clock_device};  // in the seam's .cpp
//   clock_seam.device().sleep(20);                          // the device in use
//   clock_seam.install(&fake);  ...  clock_seam.install(nullptr);
//
// The seam is constant-initialised, so it may be used at any time, also during start-up.
#pragma once

template <class Device>
class seam {
 public:
  using platform_device = Device& (*)();
  using install_step = void (*)();

  // on_install runs after every install, for state above the seam kept for the device in use.
  constexpr explicit seam(platform_device platform, install_step on_install = nullptr)
      : platform_(platform), on_install_(on_install) {}
  seam(const seam&) = delete;
  seam& operator=(const seam&) = delete;

  Device& device() const { return installed_ != nullptr ? *installed_ : platform_(); }
  // The device installed last, or nullptr for the platform's own.
  Device* installed() const { return installed_; }

  // Installs a device (a test's fake); nullptr goes back to the platform's device.
  void install(Device* device) {
    installed_ = device;
    if (on_install_ != nullptr) on_install_();
  }

 private:
  platform_device platform_;
  install_step on_install_;
  Device* installed_ = nullptr;
};
