#include "presenter/desktop.hpp"

namespace {
desktop_device* installed_desktop = nullptr;
}

desktop_device& current_desktop() {
  return installed_desktop != nullptr ? *installed_desktop : platform_desktop_device();
}

void use_desktop_device(desktop_device* device) { installed_desktop = device; }
