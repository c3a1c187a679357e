// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Windows Sockets 1.1 (wsock32).
#include <winsock.h>

#include "common/seam/system_calls.hpp"
#include "fetcher/net.hpp"

namespace {

// The calls of this device, each through its entry.
system_call<int(WORD, LPWSADATA)> startup_call{
    "WSAStartup", [](WORD version, LPWSADATA record) { return WSAStartup(version, record); },
    WSASYSNOTREADY};
system_call<int()> cleanup_call{"WSACleanup", []() { return WSACleanup(); }, SOCKET_ERROR};
system_call<int(char*, int)> gethostname_call{
    "gethostname", [](char* name, int size) { return gethostname(name, size); }, SOCKET_ERROR};
system_call<hostent*(const char*)> gethostbyname_call{
    "gethostbyname", [](const char* name) { return gethostbyname(name); }, nullptr};
system_call<servent*(const char*, const char*)> getservbyname_call{
    "getservbyname",
    [](const char* service, const char* protocol) { return getservbyname(service, protocol); },
    nullptr};
system_call<SOCKET(int, int, int)> socket_call{
    "socket", [](int family, int type, int protocol) { return ::socket(family, type, protocol); },
    INVALID_SOCKET};
system_call<int(SOCKET, const sockaddr*, int)> connect_call{
    "connect",
    [](SOCKET socket, const sockaddr* address, int length) {
      return ::connect(socket, address, length);
    },
    SOCKET_ERROR};
system_call<int(SOCKET, const char*, int, int)> send_call{
    "send",
    [](SOCKET socket, const char* bytes, int count, int flags) {
      return ::send(socket, bytes, count, flags);
    },
    SOCKET_ERROR, 2};
system_call<int(SOCKET, int, int, const char*, int)> setsockopt_call{
    "setsockopt",
    [](SOCKET socket, int level, int option, const char* value, int length) {
      return setsockopt(socket, level, option, value, length);
    },
    SOCKET_ERROR};
system_call<int(SOCKET, char*, int, int)> recv_call{
    "recv",
    [](SOCKET socket, char* buffer, int size, int flags) {
      return ::recv(socket, buffer, size, flags);
    },
    SOCKET_ERROR};

system_call<int(SOCKET)> closesocket_call{
    "closesocket", [](SOCKET socket) { return closesocket(socket); }, SOCKET_ERROR};

system_call_entry* const calls[] = {&startup_call,       &cleanup_call,       &gethostname_call,
                                    &gethostbyname_call, &getservbyname_call, &socket_call,
                                    &connect_call,       &send_call,          &setsockopt_call,
                                    &recv_call,          &closesocket_call};

// Filled by WSAStartup and never read; it lives for the whole run.
WSADATA startup_record;

class win32_net final : public net_device {
 public:
  void start() override {
    startup_call(0x101, &startup_record);
  }

  void stop() override {
    cleanup_call();
  }

  text host_name(int size) override {
    char buffer[256] = {};
    if (gethostname_call(buffer, size) != 0) return text();
    buffer[size] = 0;
    return text(buffer);
  }

  std::vector<uint32_t> host_addresses(const text& name) override {
    const hostent* entry = gethostbyname_call(text_c_str_or_null(name));
    if (entry == nullptr) return {};
    return host_entry_addresses(entry->h_addrtype, entry->h_length, entry->h_addr_list);
  }

  bool service_port(const text& service, const text& protocol, uint16_t& port) override {
    const servent* entry =
        getservbyname_call(text_c_str_or_null(service), text_c_str_or_null(protocol));
    if (entry == nullptr) return false;
    port = static_cast<uint16_t>(entry->s_port);
    return true;
  }

  int32_t open_stream_socket() override {
    return static_cast<int32_t>(socket_call(AF_INET, SOCK_STREAM, 0));
  }

  int connect(int32_t socket, const socket_address& record) override {
    sockaddr_in address{};
    address.sin_family = static_cast<short>(record.family);
    address.sin_port = record.port;
    address.sin_addr.s_addr = record.address;
    return connect_call(static_cast<SOCKET>(socket), reinterpret_cast<const sockaddr*>(&address),
                     static_cast<int>(sizeof address));
  }

  int send(int32_t socket, const char* bytes, int count) override {
    return send_call(static_cast<SOCKET>(socket), bytes, count, 0);
  }

  void set_receive_timeout(int32_t socket, int timeout_ms) override {
    const DWORD wait = static_cast<DWORD>(timeout_ms);
    setsockopt_call(static_cast<SOCKET>(socket), SOL_SOCKET, SO_RCVTIMEO,
               reinterpret_cast<const char*>(&wait), static_cast<int>(sizeof wait));
  }

  bool has_route(const socket_address& record) override {
    const SOCKET probe = socket_call(AF_INET, SOCK_DGRAM, 0);
    if (probe == INVALID_SOCKET) return true;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = record.port;
    address.sin_addr.s_addr = record.address;
    bool none = false;
    if (connect_call(probe, reinterpret_cast<const sockaddr*>(&address),
                     static_cast<int>(sizeof address)) != 0) {
      const int error = WSAGetLastError();
      none = error == WSAENETUNREACH || error == WSAEHOSTUNREACH;
    }
    closesocket_call(probe);
    return !none;
  }

  int receive(int32_t socket, char* buffer, int size) override {
    const int count = recv_call(static_cast<SOCKET>(socket), buffer, size, 0);
    if (count < 0 && WSAGetLastError() == WSAETIMEDOUT) return receive_timed_out;
    return count;
  }
};

}  // namespace

system_call_table& net_system_calls() {
  static system_call_table table{calls};
  return table;
}

net_device& platform_net_device() {
  static win32_net device;
  return device;
}
