// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Windows Sockets 1.1 (wsock32).
#include <winsock.h>

#include "fetcher/net.hpp"

namespace {

// Filled by WSAStartup and never read; it lives for the whole run.
WSADATA startup_record;

class win32_net final : public net_device {
 public:
  void start() override {
    WSAStartup(0x101, &startup_record);
  }

  void stop() override {
    WSACleanup();
  }

  text host_name(int size) override {
    char buffer[256] = {};
    if (gethostname(buffer, size) != 0) return text();
    buffer[size] = 0;
    return text(buffer);
  }

  std::vector<uint32_t> host_addresses(const text& name) override {
    const hostent* entry = gethostbyname(text_c_str_or_null(name));
    if (entry == nullptr) return {};
    return host_entry_addresses(entry->h_addrtype, entry->h_length, entry->h_addr_list);
  }

  bool service_port(const text& service, const text& protocol, uint16_t& port) override {
    const servent* entry = getservbyname(text_c_str_or_null(service), text_c_str_or_null(protocol));
    if (entry == nullptr) return false;
    port = static_cast<uint16_t>(entry->s_port);
    return true;
  }

  int32_t open_stream_socket() override {
    return static_cast<int32_t>(::socket(AF_INET, SOCK_STREAM, 0));
  }

  int connect(int32_t socket, const socket_address& record) override {
    sockaddr_in address{};
    address.sin_family = static_cast<short>(record.family);
    address.sin_port = record.port;
    address.sin_addr.s_addr = record.address;
    return ::connect(static_cast<SOCKET>(socket), reinterpret_cast<const sockaddr*>(&address),
                     static_cast<int>(sizeof address));
  }

  int send(int32_t socket, const char* bytes, int count) override {
    return ::send(static_cast<SOCKET>(socket), bytes, count, 0);
  }

  void set_receive_timeout(int32_t socket, int timeout_ms) override {
    const DWORD wait = static_cast<DWORD>(timeout_ms);
    setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_RCVTIMEO,
               reinterpret_cast<const char*>(&wait), static_cast<int>(sizeof wait));
  }

  bool has_route(const socket_address& record) override {
    const SOCKET probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (probe == INVALID_SOCKET) return true;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = record.port;
    address.sin_addr.s_addr = record.address;
    bool none = false;
    if (::connect(probe, reinterpret_cast<const sockaddr*>(&address),
                  static_cast<int>(sizeof address)) != 0) {
      const int error = WSAGetLastError();
      none = error == WSAENETUNREACH || error == WSAEHOSTUNREACH;
    }
    closesocket(probe);
    return !none;
  }

  int receive(int32_t socket, char* buffer, int size) override {
    const int count = recv(static_cast<SOCKET>(socket), buffer, size, 0);
    if (count < 0 && WSAGetLastError() == WSAETIMEDOUT) return receive_timed_out;
    return count;
  }
};

}  // namespace

net_device& platform_net_device() {
  static win32_net device;
  return device;
}
