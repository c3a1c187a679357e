// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fetcher/net.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fake_net.hpp"

namespace {

using timeout_setting = std::pair<int32_t, int>;

TEST(NetReceive, SetsTheTimeOutOnlyWhenTheSocketOrTheTimeOutChanges) {
  fake_net net;
  scoped_install use(net_seam, net);
  char buffer[16];
  // No receives are scripted, so each call returns 0 and only the recorded settings matter. The
  // three equal calls here must produce a single setting.
  for (int i = 0; i < 3; ++i) net_receive(5, buffer, 16, 30000);
  net_receive(6, buffer, 16, 30000);
  net_receive(6, buffer, 16, 1000);
  net_receive(6, buffer, 16, 1000);
  net_receive(5, buffer, 16, 1000);
  EXPECT_EQ(net.timeouts_set, (std::vector<timeout_setting>{{5, 30000}, {6, 30000}, {6, 1000}, {5, 1000}}));
  // The fake logs the time-out it holds for the socket, so this shows that calls which skipped the
  // setting still ran under the right one.
  EXPECT_EQ(net.receive_timeouts, (std::vector<int>{30000, 30000, 30000, 30000, 1000, 1000, 1000}));
  EXPECT_EQ(net.receive_sizes, std::vector<int>(7, 16));
}

TEST(NetReceive, ANewDeviceGetsItsTimeOutSetAgain) {
  char buffer[4];
  for (int run = 0; run < 2; ++run) {
    // Each run's fake starts with no time-outs and may sit at the same address as the last, while
    // socket and time-out repeat exactly.
    fake_net net;
    scoped_install use(net_seam, net);
    net_receive(5, buffer, 4, 30000);
    EXPECT_EQ(net.timeouts_set, (std::vector<timeout_setting>{{5, 30000}})) << "device " << run;
  }
}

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
