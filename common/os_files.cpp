/*
 * Picks the file device: the installed one, held by pointer and not owned, else the platform's.
 */
#include "common/os_files.hpp"

namespace {
os_files_device* installed_device = nullptr;
}

os_files_device& current_os_files() {
  return installed_device != nullptr ? *installed_device : platform_os_files_device();
}

void use_os_files_device(os_files_device* device) { installed_device = device; }
