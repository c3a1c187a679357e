// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fetcher/net.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fake_net.hpp"

namespace {

TEST(NetHostName, ReadsWithASizeOfAtMost255) {
  fake_net net;
  scoped_install use(net_seam, net);
  net.own_name = "box";
  // Sizes outside 0 to 255 are asked as 255, so -1 and 256 both become 255, while 0 passes
  // unchanged.
  for (int size : {-1, 256, 100000, 0, 4, 40, 255}) net_host_name(size);
  EXPECT_EQ(net.host_name_sizes, (std::vector<int>{255, 255, 255, 0, 4, 40, 255}));
  EXPECT_EQ(net_host_name(4), "box");
  EXPECT_EQ(net_host_name(3), "");  // the fake's name does not fit with its zero byte
}

TEST(HostEntryAddresses, TheIPv4AddressesInTheEntrysOrder) {
  char first[4] = {10, 0, 0, 7};
  char second[4] = {127, 0, 0, 1};
  // No count is passed; the null pointer ends the list.
  char* list[] = {first, second, nullptr};
  const std::vector<uint32_t> both = {address_bytes(10, 0, 0, 7), address_bytes(127, 0, 0, 1)};
  EXPECT_EQ(host_entry_addresses(address_family_inet, 4, list), both);
  char* empty[] = {nullptr};
  EXPECT_TRUE(host_entry_addresses(address_family_inet, 4, empty).empty());
  // Another family, or addresses of another length (IPv6), give none.
  EXPECT_TRUE(host_entry_addresses(23, 4, list).empty());
  // The arrays hold four bytes each, so a length of 16 must be turned down before any address is
  // read.
  EXPECT_TRUE(host_entry_addresses(address_family_inet, 16, list).empty());
}

}  // namespace
