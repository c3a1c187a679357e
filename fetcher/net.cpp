#include "fetcher/net.hpp"

#include <cstring>

namespace {
net_device* installed_device = nullptr;
}

net_device& current_net() {
  return installed_device ? *installed_device : platform_net_device();
}

void use_net_device(net_device* device) {
  installed_device = device;
}

uint32_t address_bytes(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  const uint8_t bytes[4] = {a, b, c, d};
  uint32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}
