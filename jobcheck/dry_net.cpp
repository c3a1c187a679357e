// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/dry_net.hpp"

#include <algorithm>
#include <cstring>

namespace {

// A socket number of the dry run's own, far from any the system gives.
constexpr int32_t first_dry_socket = 7000;

}  // namespace

int port_number(uint16_t network_order) {
  uint8_t bytes[2];
  std::memcpy(bytes, &network_order, sizeof bytes);
  return bytes[0] * 256 + bytes[1];
}

text dry_net::host_name(int size) {
  const text name = under_.host_name(size);
  own_names_.push_back(name);
  return name;
}

std::vector<uint32_t> dry_net::host_addresses(const text& name) {
  std::vector<uint32_t> addresses = under_.host_addresses(name);
  lookups_.push_back(dry_lookup{name, addresses});
  return addresses;
}


int32_t dry_net::open_stream_socket() { return first_dry_socket + sockets_++; }

int dry_net::connect(int32_t, const socket_address& record) {
  dry_connection connection;
  connection.address = record.address;
  connection.port = port_number(record.port);
  // A connection to port 0 fails on every system, and one to an address without a route.
  connection.no_route = connection.port != 0 && !under_.has_route(record);
  connection.made = connection.port != 0 && !connection.no_route;
  connections_.push_back(connection);
  return connection.made ? 0 : -1;
}

int dry_net::send(int32_t, const char* bytes, int count) {
  if (connections_.empty() || !connections_.back().made || count < 0) return -1;
  connections_.back().sent.append(bytes, static_cast<size_t>(count));
  return count;
}

void dry_net::answer_with(const std::vector<text>& pieces) {
  answer_.clear();
  // An empty piece would read as the server closing.
  for (const text& piece : pieces) {
    if (!piece.empty()) answer_.push_back(piece);
  }
}

int dry_net::receive(int32_t, char* buffer, int size) {
  ++receives_;
  if (connections_.empty() || !connections_.back().made || size < 0) return -1;
  if (answer_.empty()) return 0;
  text& piece = answer_.front();
  const size_t count = std::min(piece.size(), static_cast<size_t>(size));
  std::memcpy(buffer, piece.data(), count);
  piece.erase(0, count);
  if (piece.empty()) answer_.pop_front();
  return static_cast<int>(count);
}
