// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fetcher/net.hpp"

#include <cstring>

namespace {

constexpr int largest_host_name_size = 255;

}  // namespace

seam<net_device> net_seam{platform_net_device};

text net_host_name(int size) {
  if (size < 0 || size > largest_host_name_size) size = largest_host_name_size;
  return current_net().host_name(size);
}

uint32_t address_bytes(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  const uint8_t bytes[4] = {a, b, c, d};
  uint32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::vector<uint32_t> host_entry_addresses(int type, int length, char* const* list) {
  std::vector<uint32_t> addresses;
  if (type != address_family_inet || length != 4 || list == nullptr) return addresses;
  // The list ends at a null pointer; each item points to raw address bytes, copied because they
  // need not be aligned for a uint32_t.
  for (char* const* item = list; *item != nullptr; ++item) {
    uint32_t address = 0;
    std::memcpy(&address, *item, sizeof address);
    addresses.push_back(address);
  }
  return addresses;
}
