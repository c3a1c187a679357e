// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The C library's sockets. Start and stop have nothing to do here. The machine's own host name
// (and the empty name, Windows Sockets' null pointer) resolves as Windows Sockets resolves it: to
// the IPv4 addresses of the interfaces that are up, in their order, with loopback only when there
// is no other. The hosts file, which usually maps the own name to a loopback address, would
// otherwise turn the fetch decision upside down. Every other name goes to the resolver.
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "fetcher/net.hpp"

namespace {

std::vector<uint32_t> interface_addresses() {
  std::vector<uint32_t> network;
  std::vector<uint32_t> loopback;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
      if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
      if ((entry->ifa_flags & IFF_UP) == 0) continue;
      sockaddr_in inet{};
      std::memcpy(&inet, entry->ifa_addr, sizeof inet);
      const uint32_t address = inet.sin_addr.s_addr;
      if ((entry->ifa_flags & IFF_LOOPBACK) != 0) {
        loopback.push_back(address);
      } else {
        network.push_back(address);
      }
    }
    freeifaddrs(list);
  }
  if (!network.empty()) return network;
  if (!loopback.empty()) return loopback;
  return {address_bytes(127, 0, 0, 1)};
}

text own_host_name() {
  char buffer[256] = {};
  if (gethostname(buffer, 255) != 0) return text();
  return text(buffer);
}

class posix_net final : public net_device {
 public:
  text host_name(int size) override {
    char buffer[256] = {};
    if (gethostname(buffer, static_cast<size_t>(size)) != 0) return text();
    buffer[size] = 0;
    return text(buffer);
  }

  std::vector<uint32_t> host_addresses(const text& name) override {
    const text c_name(name.c_str());  // the platform sees the name up to its first zero byte
    if (c_name.empty() || c_name == own_host_name()) return interface_addresses();
    const hostent* entry = gethostbyname(c_name.c_str());
    if (entry == nullptr) return {};
    return host_entry_addresses(entry->h_addrtype, entry->h_length, entry->h_addr_list);
  }

  bool service_port(const text& service, const text& protocol, uint16_t& port) override {
    if (service.empty()) return false;
    const servent* entry =
        getservbyname(service.c_str(), protocol.empty() ? nullptr : protocol.c_str());
    if (entry == nullptr) return false;
    port = static_cast<uint16_t>(entry->s_port);
    return true;
  }

  int32_t open_stream_socket() override {
    return ::socket(AF_INET, SOCK_STREAM, 0);
  }

  int connect(int32_t socket, const socket_address& record) override {
    sockaddr_in address{};
    address.sin_family = record.family;
    address.sin_port = record.port;
    address.sin_addr.s_addr = record.address;
    return ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  }

  int send(int32_t socket, const char* bytes, int count) override {
    // A peer that has closed must not end the process with SIGPIPE.
    return static_cast<int>(::send(socket, bytes, static_cast<size_t>(count), MSG_NOSIGNAL));
  }

  void set_receive_timeout(int32_t socket, int timeout_ms) override {
    timeval wait{};
    wait.tv_sec = timeout_ms / 1000;
    wait.tv_usec = (timeout_ms % 1000) * 1000;
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }

  bool has_route(const socket_address& record) override {
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (probe < 0) return true;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = record.port;
    address.sin_addr.s_addr = record.address;
    const bool none = ::connect(probe, reinterpret_cast<const sockaddr*>(&address),
                                sizeof address) != 0 &&
                      (errno == ENETUNREACH || errno == EHOSTUNREACH);
    close(probe);
    return !none;
  }

  int receive(int32_t socket, char* buffer, int size) override {
    ssize_t count;
    do {
      count = ::recv(socket, buffer, static_cast<size_t>(size), 0);
    } while (count < 0 && errno == EINTR);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return receive_timed_out;
    return static_cast<int>(count);
  }
};

}  // namespace

net_device& platform_net_device() {
  static posix_net device;
  return device;
}
