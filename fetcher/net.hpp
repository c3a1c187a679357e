// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The seam under the socket layer: what Windows Sockets 1.1 gives (host entries, service
// entries, stream sockets, byte counts), not the decisions, which live above it in sockets.cpp
// and download.cpp. The Windows device calls Winsock; the POSIX device calls the C library and
// resolves the machine's own name the Windows way; tests install a scripted fake.
#pragma once

#include <cstdint>
#include <vector>

#include "common/seam/seam.hpp"
#include "common/seam/system_calls.hpp"
#include "common/text/text.hpp"

// The socket address record, laid out as sockaddr_in: 16 bytes, port and address in network
// byte order. The caller hands it in filled with zeros.
struct socket_address {
  uint16_t family = 0;
  uint16_t port = 0;
  uint32_t address = 0;
  uint8_t zero[8] = {};
};
static_assert(sizeof(socket_address) == 16, "socket_address must keep the sockaddr_in layout");

// The address whose four bytes, in network order, are a.b.c.d: address_bytes(127, 0, 0, 1).
uint32_t address_bytes(uint8_t a, uint8_t b, uint8_t c, uint8_t d);

// The addresses of a host entry (hostent's h_addrtype, h_length, h_addr_list), in its order, each
// as the 4 bytes in network order read as one value; none unless the entry holds IPv4
// addresses (type 2, 4 bytes).
std::vector<uint32_t> host_entry_addresses(int type, int length, char* const* list);

enum : int {
  address_family_inet = 2,
  // What receive gives when nothing arrived within the time-out (recv itself gives -1 on failure).
  receive_timed_out = -2,
};

// Start: WSAStartup with the version word 0x101; stop: WSACleanup, which releases the sockets
// still open. Nothing on POSIX.
class net_device : public device_lifecycle {
 protected:
  ~net_device() = default;

 public:
  // gethostname into a zero-filled 256-byte buffer with the given size (0 to 255); empty on
  // failure.
  virtual text host_name(int size) = 0;
  // gethostbyname: the IPv4 addresses of the host entry in its order, each as the 4 bytes in
  // network order read as one value; no address when the name is not found. The empty name
  // stands for the null pointer, which names the machine itself.
  virtual std::vector<uint32_t> host_addresses(const text& name) = 0;
  // getservbyname: the entry's port in network byte order; false when there is no entry.
  virtual bool service_port(const text& service, const text& protocol, uint16_t& port) = 0;
  // socket(2, 1, 0): a value greater than 0 on success.
  virtual int32_t open_stream_socket() = 0;
  // connect with the record and the length 16: below 0 on failure.
  virtual int connect(int32_t socket, const socket_address& record) = 0;
  // send with no flags: the count sent, or -1.
  virtual int send(int32_t socket, const char* bytes, int count) = 0;
  // The socket's own receive time-out (SO_RCVTIMEO), for every later receive on it.
  virtual void set_receive_timeout(int32_t socket, int timeout_ms) = 0;
  // recv with no flags: the count received, 0 when the peer has closed, -1 on failure,
  // receive_timed_out when the socket's time-out ran out with nothing received.
  virtual int receive(int32_t socket, char* buffer, int size) = 0;
  // Whether the machine has a route to the record's address, found without sending anything
  // (connect on a datagram socket, closed again): false only when the system says there is
  // none. The flows never ask; a dry run does, as it makes no connection.
  virtual bool has_route(const socket_address& record) = 0;

};

// The device in use: the platform's own unless a test installed another.
extern seam<net_device> net_seam;
inline net_device& current_net() { return net_seam.device(); }

// The machine's host name read with the given size, a size outside 0 to 255 read as 255.
text net_host_name(int size);
// The platform's device (net_win32.cpp / net_posix.cpp).
net_device& platform_net_device();
// The system calls of the platform's device (system_calls.hpp), for a test to swap one.
system_call_table& net_system_calls();
