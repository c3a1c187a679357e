// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// jobcheck's sockets: the host, address and service look-ups are the real ones (they only
// read); no socket is made and no connection. A connection is refused where the machine has no
// route to its address (asked without sending anything); otherwise it is taken as made and
// recorded with its address, port and the exact bytes sent; its answer is empty (the server closes at once)
// unless one is given (answer_with), as the fuzz targets give the flow a server's answer.
#pragma once

#include <deque>
#include <vector>

#include "fetcher/net.hpp"

struct dry_lookup {
  text name;
  std::vector<uint32_t> addresses;
};

struct dry_connection {
  uint32_t address = 0;
  int port = 0;       // in host order
  bool made = false;  // false: refused, as a connection to port 0 is, or no route
  bool no_route = false;  // the machine has no route to the address
  text sent;          // every byte sent on it
};

class dry_net final : public net_device {
 public:
  explicit dry_net(net_device& under) : under_(under) {}

  const std::vector<text>& own_names() const { return own_names_; }
  const std::vector<dry_lookup>& lookups() const { return lookups_; }
  const std::vector<dry_connection>& connections() const { return connections_; }
  int receives() const { return receives_; }

  // The answer of the connection made, in the pieces the server sends it in: a receive hands
  // over at most the size asked of the next piece and leaves the rest of it for the next
  // receive; after the last piece the server closes.
  void answer_with(const std::vector<text>& pieces);

  void start() override { under_.start(); }
  void stop() override { under_.stop(); }
  text host_name(int size) override;
  std::vector<uint32_t> host_addresses(const text& name) override;
  bool service_port(const text& service, const text& protocol, uint16_t& port) override {
    return under_.service_port(service, protocol, port);
  }
  int32_t open_stream_socket() override;
  int connect(int32_t socket, const socket_address& record) override;
  int send(int32_t socket, const char* bytes, int count) override;
  void set_receive_timeout(int32_t, int) override {}
  int receive(int32_t socket, char* buffer, int size) override;
  bool has_route(const socket_address& record) override { return under_.has_route(record); }

 private:
  net_device& under_;
  std::vector<text> own_names_;
  std::vector<dry_lookup> lookups_;
  std::vector<dry_connection> connections_;
  int sockets_ = 0;
  int receives_ = 0;
  std::deque<text> answer_;
};

// The port of a socket address record, which holds it in network byte order.
int port_number(uint16_t network_order);
