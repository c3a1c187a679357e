// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The fetcher's socket layer: the machine's own IPv4 address as dotted text, and a TCP
// connection to a named host and service. Every call blocks; nothing closes a socket (the net
// device's stop at the end of the run releases them all). The net device is started and
// stopped by the program, as every device is (program.hpp).
#pragma once

#include <cstdint>

#include "common/text/text.hpp"
#include "fetcher/net.hpp"

// The first address of the machine's own host entry, 0 when there is none.
uint32_t local_address();
// The first address of the named host, 0 when the name is not found.
uint32_t first_host_address(const text& name);
// The address bytes as stored, in dotted decimal: "127.0.0.1", "0.0.0.0" for no address.
text address_text(uint32_t address);
text local_address_text();

// Fills the record field by field (family 2, the host's first address, the service's port);
// a field whose lookup fails stays as it was. 1 when both lookups succeeded, else 0.
int resolve_endpoint(const text& host, const text& service, const text& protocol,
                     socket_address& record);

enum : int32_t {
  connection_no_host = -1,    // no socket, or the host name was not found
  connection_failed = -2,     // the connection attempt failed (refused, unreachable, port 0)
};

// The protocol of every connection.
extern const text connection_protocol_name;

// How a connection step ended.
enum class connection_end {
  connected,
  no_socket,       // no socket could be made
  host_not_found,  // the host's name gave no address
  no_port,         // the services list has no port for the service: port 0, which fails
  failed,          // the connection attempt failed (refused, unreachable)
};
struct connection_attempt {
  int32_t result = 0;  // the connected socket, or one of the codes above
  connection_end end = connection_end::connected;
};
// The connected socket to the host's port of the service over "tcp", or one of the codes above;
// the record holds what was resolved.
int32_t open_connection(const text& host, const text& service, socket_address& record);
// The same, telling in `attempt` how it ended.
int32_t open_connection(const text& host, const text& service, socket_address& record,
                        connection_attempt& attempt);
