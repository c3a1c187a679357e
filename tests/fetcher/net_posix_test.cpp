// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The POSIX net device's own calls, a signal cutting them short.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "fetcher/net.hpp"

namespace {

// A signal cuts connect short after the system began the attempt, or before: either way the
// device ends connected to the listener.
TEST(PosixNet, AConnectCutShortBySignalsEndsConnected) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof where;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length), 0);
  socket_address record;
  record.family = address_family_inet;
  record.port = where.sin_port;
  record.address = where.sin_addr.s_addr;

  using connect_signature = int(int, const sockaddr*, socklen_t);
  static int calls = 0;
  for (const bool began : {true, false}) {
    static bool begin = false;
    begin = began;
    calls = 0;
    scoped_system_call<connect_signature> swap(
        net_system_calls(), "connect", [](int fd, const sockaddr* address, socklen_t size) {
          if (++calls == 1) {
            if (begin) (void)::connect(fd, address, size);
            errno = EINTR;
            return -1;
          }
          return ::connect(fd, address, size);
        });
    net_device& net = platform_net_device();
    const int32_t socket = net.open_stream_socket();
    ASSERT_GT(socket, 0);
    ASSERT_EQ(net.connect(socket, record), 0) << began;  // else the accept below would wait
    sockaddr_in peer{};
    socklen_t peer_length = sizeof peer;
    EXPECT_EQ(getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peer_length), 0) << began;
    EXPECT_GE(calls, 2);
    const int accepted = accept(listener, nullptr, nullptr);
    EXPECT_GE(accepted, 0);
    close(accepted);
    close(socket);
  }
  close(listener);
}

}  // namespace
