// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "fake_net.hpp"
#include "fetcher/sockets.hpp"

namespace {

// Checks the text form of addresses, the lookup of the machine's own address, the filling of an
// endpoint record and the result codes of opening a connection, all without a real network. The
// fixture installs its fake net in the seam that the tested functions go through; each test sets
// up hosts, services and results there, then reads back what the fake recorded. The installer is
// built from the fake, so it has to be declared after it and is destroyed before it.
struct sockets_test : testing::Test {
  fake_net net;
  scoped_install<net_device> use{net_seam, net};
};

TEST(AddressText, IsDottedDecimalOfTheStoredBytes) {
  EXPECT_EQ(address_text(address_bytes(127, 0, 0, 1)), "127.0.0.1");
  EXPECT_EQ(address_text(address_bytes(10, 0, 0, 7)), "10.0.0.7");
  EXPECT_EQ(address_text(address_bytes(192, 168, 100, 255)), "192.168.100.255");
  EXPECT_EQ(address_text(address_bytes(255, 255, 255, 255)), "255.255.255.255");
  EXPECT_EQ(address_text(0), "0.0.0.0");
}

TEST_F(sockets_test, LocalAddressIsTheFirstOfTheOwnEntry) {
  net.own_name = "box";
  net.hosts["box"] = {address_bytes(127, 0, 0, 1), address_bytes(10, 0, 0, 7)};
  EXPECT_EQ(local_address_text(), "127.0.0.1");
  // With the loopback address now second, the answer shows that position alone decides, not the
  // kind of address.
  net.hosts["box"] = {address_bytes(192, 0, 2, 77), address_bytes(127, 0, 0, 1)};
  EXPECT_EQ(local_address_text(), "192.0.2.77");
  ASSERT_FALSE(net.host_name_sizes.empty());
  EXPECT_EQ(net.host_name_sizes.back(), 255);
  // An own name that no longer resolves gives address 0, which still prints as four numbers rather
  // than as empty text.
  net.hosts.clear();
  EXPECT_EQ(local_address(), 0u);
  EXPECT_EQ(local_address_text(), "0.0.0.0");
}

TEST_F(sockets_test, FailingHostNameGoesToTheResolverAsTheEmptyName) {
  net.own_name = text(300, 'n');  // does not fit: gethostname fails
  // Only a lookup of the empty name can reach this entry, so its address in the result proves
  // which name was asked for.
  net.hosts[""] = {address_bytes(10, 1, 2, 3)};
  EXPECT_EQ(local_address_text(), "10.1.2.3");
  ASSERT_FALSE(net.host_lookups.empty());
  EXPECT_EQ(net.host_lookups.back(), "");
}

TEST_F(sockets_test, ResolveEndpointFillsFieldByField) {
  net.hosts["server"] = {address_bytes(10, 0, 0, 9)};
  net.services["http/tcp"] = 0x5000;

  socket_address record;
  EXPECT_EQ(resolve_endpoint("server", "http", "tcp", record), 1);
  EXPECT_EQ(record.family, 2);
  // The port arrives exactly as the service table holds it, with no byte swap on the way.
  EXPECT_EQ(record.port, 0x5000);
  EXPECT_EQ(record.address, address_bytes(10, 0, 0, 9));

  socket_address unknown_service;
  // A result of 0 does not mean an untouched record: family and address are already filled when
  // the service turns out to be unknown.
  EXPECT_EQ(resolve_endpoint("server", "gopher", "tcp", unknown_service), 0);
  EXPECT_EQ(unknown_service.family, 2);
  EXPECT_EQ(unknown_service.port, 0);
  EXPECT_EQ(unknown_service.address, address_bytes(10, 0, 0, 9));

  socket_address unknown_host;
  // The service is known here, yet the port stays 0, because a failed host lookup leaves it
  // unfilled.
  EXPECT_EQ(resolve_endpoint("elsewhere", "http", "tcp", unknown_host), 0);
  EXPECT_EQ(unknown_host.family, 2);
  EXPECT_EQ(unknown_host.port, 0);
  EXPECT_EQ(unknown_host.address, 0u);
}

TEST_F(sockets_test, OpenConnectionResults) {
  net.hosts["server"] = {address_bytes(10, 0, 0, 9)};
  net.services["http/tcp"] = 0x5000;
  socket_address record;
  EXPECT_EQ(open_connection("server", "http", record), 5);
  ASSERT_FALSE(net.connects.empty());
  EXPECT_EQ(net.connects.back().port, 0x5000);

  socket_address not_found;
  EXPECT_EQ(open_connection("elsewhere", "http", not_found), -1);
  EXPECT_EQ(not_found.address, 0u);
  // Still the one connect of the successful call: an unknown host gives up before connecting.
  EXPECT_EQ(net.connects.size(), 1u);

  net.connect_result = -1;
  socket_address refused;
  EXPECT_EQ(open_connection("server", "http", refused), -2);
  EXPECT_EQ(refused.address, address_bytes(10, 0, 0, 9));  // the record keeps what was found

  net.socket_result = 0;
  socket_address no_socket;
  // The connect result is still -1, but the missing socket is met first, so the answer is -1
  // rather than -2 and the connect count stays at 2.
  EXPECT_EQ(open_connection("server", "http", no_socket), -1);
  EXPECT_EQ(net.connects.size(), 2u);
}

}  // namespace
