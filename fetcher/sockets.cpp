// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fetcher/sockets.hpp"

#include <cstring>

#include "common/text/number.hpp"

namespace {

// Looks up names and opens TCP connections through current_net(). The machine's own address is
// found by looking up its host name like that of any other host. A connection takes a socket
// first, then does the lookups into the caller's record, then connects. socket_start has to run
// before the rest.
const int host_name_size = 255;

}  // namespace

const text connection_protocol_name = "tcp";

uint32_t first_host_address(const text& name) {
  const std::vector<uint32_t> addresses = current_net().host_addresses(name);
  return addresses.empty() ? 0 : addresses.front();
}

uint32_t local_address() {
  return first_host_address(net_host_name(host_name_size));
}

text address_text(uint32_t address) {
  uint8_t bytes[4];
  std::memcpy(bytes, &address, sizeof bytes);
  text dotted;
  for (int i = 0; i < 4; ++i) {
    dotted += format_number(bytes[i]);
    if (i < 3) dotted += ".";
  }
  return dotted;
}

text local_address_text() {
  return address_text(local_address());
}

int resolve_endpoint(const text& host, const text& service, const text& protocol,
                     socket_address& record) {
  net_device& net = current_net();
  record.family = address_family_inet;
  const std::vector<uint32_t> addresses = net.host_addresses(host);
  // Returns before the service is asked for, so after a failed host lookup the port stays as it
  // was too.
  if (addresses.empty()) return 0;
  record.address = addresses.front();
  uint16_t port = 0;
  if (!net.service_port(service, protocol, port)) return 0;
  record.port = port;
  return 1;
}

namespace {

connection_attempt connection_step(const text& host, const text& service,
                                   socket_address& record) {
  net_device& net = current_net();
  const int32_t socket = net.open_stream_socket();
  if (socket <= 0) return {connection_no_host, connection_end::no_socket};
  resolve_endpoint(host, service, connection_protocol_name, record);
  // The record tells what was found; a socket left here is released by the net device's stop.
  if (record.address == 0) return {connection_no_host, connection_end::host_not_found};
  if (net.connect(socket, record) < 0) {
    return {connection_failed, record.port == 0 ? connection_end::no_port : connection_end::failed};
  }
  return {socket, connection_end::connected};
}

}  // namespace

int32_t open_connection(const text& host, const text& service, socket_address& record,
                        connection_attempt& attempt) {
  attempt = connection_step(host, service, record);
  return attempt.result;
}

int32_t open_connection(const text& host, const text& service, socket_address& record) {
  connection_attempt attempt;
  return open_connection(host, service, record, attempt);
}
