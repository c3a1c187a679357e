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
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "common/seam/system_calls.hpp"
#include "fetcher/net.hpp"

namespace {

// The calls of this device, each through its entry.
system_call<int(char*, size_t)> gethostname_call{
    "gethostname", [](char* name, size_t size) { return ::gethostname(name, size); }, -1};
system_call<hostent*(const char*)> gethostbyname_call{
    "gethostbyname", [](const char* name) { return ::gethostbyname(name); }, nullptr};
system_call<servent*(const char*, const char*)> getservbyname_call{
    "getservbyname",
    [](const char* service, const char* protocol) { return ::getservbyname(service, protocol); },
    nullptr};
system_call<int(ifaddrs**)> getifaddrs_call{
    "getifaddrs", [](ifaddrs** list) { return ::getifaddrs(list); }, -1};
system_call<int(int, int, int)> socket_call{
    "socket", [](int family, int type, int protocol) { return ::socket(family, type, protocol); },
    -1};
system_call<int(int, const sockaddr*, socklen_t)> connect_call{
    "connect",
    [](int socket, const sockaddr* address, socklen_t length) {
      return ::connect(socket, address, length);
    },
    -1};
system_call<int(pollfd*, nfds_t, int)> poll_call{
    "poll", [](pollfd* fds, nfds_t count, int timeout) { return ::poll(fds, count, timeout); },
    -1};
system_call<ssize_t(int, const void*, size_t, int)> send_call{
    "send",
    [](int socket, const void* bytes, size_t count, int flags) {
      return ::send(socket, bytes, count, flags);
    },
    -1, 2};
system_call<int(int, int, int, const void*, socklen_t)> setsockopt_call{
    "setsockopt",
    [](int socket, int level, int option, const void* value, socklen_t length) {
      return ::setsockopt(socket, level, option, value, length);
    },
    -1};
system_call<ssize_t(int, void*, size_t, int)> recv_call{
    "recv",
    [](int socket, void* buffer, size_t size, int flags) {
      return ::recv(socket, buffer, size, flags);
    },
    -1};

system_call<int(int)> close_call{"close", [](int file) { return ::close(file); }, -1};

system_call_entry* const calls[] = {&gethostname_call, &gethostbyname_call, &getservbyname_call,
                                    &getifaddrs_call,  &socket_call,        &connect_call,
                                    &send_call,        &setsockopt_call,    &recv_call,
                                    &close_call};

std::vector<uint32_t> interface_addresses() {
  std::vector<uint32_t> network;
  std::vector<uint32_t> loopback;
  ifaddrs* list = nullptr;
  if (getifaddrs_call(&list) == 0) {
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
  if (gethostname_call(buffer, 255) != 0) return text();
  return text(buffer);
}

class posix_net final : public net_device {
 public:
  text host_name(int size) override {
    char buffer[256] = {};
    if (gethostname_call(buffer, static_cast<size_t>(size)) != 0) return text();
    buffer[size] = 0;
    return text(buffer);
  }

  std::vector<uint32_t> host_addresses(const text& name) override {
    const text c_name(name.c_str());  // the platform sees the name up to its first zero byte
    if (c_name.empty() || c_name == own_host_name()) return interface_addresses();
    const hostent* entry = gethostbyname_call(c_name.c_str());
    if (entry == nullptr) return {};
    return host_entry_addresses(entry->h_addrtype, entry->h_length, entry->h_addr_list);
  }

  bool service_port(const text& service, const text& protocol, uint16_t& port) override {
    if (service.empty()) return false;
    const servent* entry =
        getservbyname_call(service.c_str(), protocol.empty() ? nullptr : protocol.c_str());
    if (entry == nullptr) return false;
    port = static_cast<uint16_t>(entry->s_port);
    return true;
  }

  int32_t open_stream_socket() override {
    return socket_call(AF_INET, SOCK_STREAM, 0);
  }

  int connect(int32_t socket, const socket_address& record) override {
    sockaddr_in address{};
    address.sin_family = record.family;
    address.sin_port = record.port;
    address.sin_addr.s_addr = record.address;
    // A signal does not undo a connection attempt: the system goes on with it. The call is
    // made again once the socket has an answer (writable, or failed), and tells how it went:
    // connected (EISCONN), still going (EALREADY), or the attempt's own failure.
    const sockaddr* const target = reinterpret_cast<const sockaddr*>(&address);
    for (;;) {
      if (connect_call(socket, target, sizeof address) == 0 || errno == EISCONN) return 0;
      if (errno != EINTR && errno != EALREADY) return -1;
      pollfd answer{socket, POLLOUT, 0};
      while (poll_call(&answer, 1, -1) < 0 && errno == EINTR) {
      }
    }
  }

  int send(int32_t socket, const char* bytes, int count) override {
    // A peer that has closed must not end the process with SIGPIPE; a send that a signal cut
    // short before any byte went is made again.
    ssize_t sent;
    do {
      sent = send_call(socket, bytes, static_cast<size_t>(count), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return static_cast<int>(sent);
  }

  void set_receive_timeout(int32_t socket, int timeout_ms) override {
    timeval wait{};
    wait.tv_sec = timeout_ms / 1000;
    wait.tv_usec = (timeout_ms % 1000) * 1000;
    setsockopt_call(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }

  bool has_route(const socket_address& record) override {
    const int probe = socket_call(AF_INET, SOCK_DGRAM, 0);
    if (probe < 0) return true;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = record.port;
    address.sin_addr.s_addr = record.address;
    const bool none =
        connect_call(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        (errno == ENETUNREACH || errno == EHOSTUNREACH);
    close_call(probe);
    return !none;
  }

  int receive(int32_t socket, char* buffer, int size) override {
    ssize_t count;
    do {
      count = recv_call(socket, buffer, static_cast<size_t>(size), 0);
    } while (count < 0 && errno == EINTR);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return receive_timed_out;
    return static_cast<int>(count);
  }
};

}  // namespace

system_call_table& net_system_calls() {
  static system_call_table table{calls};
  return table;
}

net_device& platform_net_device() {
  static posix_net device;
  return device;
}
