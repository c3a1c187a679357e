// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A socket device for tests: host entries, services and the answers of receives come from a
// script; what the code asked (lookups, connects, bytes sent, receive sizes) is recorded.
//
//   fake_net net;
//   scoped_install use(net_seam, net);
//   net.own_name = "box"; net.hosts["box"] = {address_bytes(10, 0, 0, 7)};
//   net.services["http/tcp"] = 0x5000;           // port 80 in network byte order
//   net.receives = {"HTTP/1.0 200 OK\r\n\r\nab", 0};  // texts are received, numbers returned
//   net.sent, net.connects, net.receive_sizes, net.receive_timeouts, net.timeouts_set, net.log
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fetcher/net.hpp"
#include "common/seam/seam.hpp"

// One scripted receive: bytes to hand over (at most the size asked; the rest stays for the
// next receive), or a bare result (0 closed, -1 failure, receive_timed_out).
struct fake_receive {
  fake_receive(const text& bytes) : data(bytes), result(1) {}
  fake_receive(const char* bytes) : data(bytes), result(1) {}
  fake_receive(int bare) : result(bare) {}
  text data;
  int result;
};

class fake_net : public net_device {
 public:
  // Script.
  text own_name;                                   // what gethostname gives
  std::map<text, std::vector<uint32_t>> hosts;     // name -> host entry ("" for the null name)
  std::map<text, uint16_t> services;               // "service/protocol" -> port, network order
  int32_t socket_result = 5;
  int connect_result = 0;
  bool route = true;  // what has_route answers
  std::deque<fake_receive> receives;  // when empty, a receive gives 0 (the peer closed)
  // Results of the next sends, one each: -1, or a count that caps the bytes the send takes.
  // When empty, a send takes all it is given.
  std::deque<int> send_results;
  // Called at each connect, to look at the world at that moment.
  std::function<void()> on_connect;

  // Record.
  std::vector<text> log;  // "start", "stop", "socket", "connect", "send", "receive"
  std::vector<int> host_name_sizes;
  std::vector<text> host_lookups;
  std::vector<socket_address> connects;
  std::vector<text> sent;
  std::vector<int> receive_sizes;
  std::vector<int> receive_timeouts;  // the socket's time-out in force at each receive, 0 for none
  std::vector<std::pair<int32_t, int>> timeouts_set;  // (socket, milliseconds) of each setting

  void start() override { log.push_back("start"); }
  void stop() override { log.push_back("stop"); }

  text host_name(int size) override {
    host_name_sizes.push_back(size);
    if (static_cast<int>(own_name.size()) >= size) return text();
    return own_name;
  }

  std::vector<uint32_t> host_addresses(const text& name) override {
    host_lookups.push_back(name);
    auto found = hosts.find(name);
    return found == hosts.end() ? std::vector<uint32_t>() : found->second;
  }

  bool service_port(const text& service, const text& protocol, uint16_t& port) override {
    auto found = services.find(service + "/" + protocol);
    if (found == services.end()) return false;
    port = found->second;
    return true;
  }

  int32_t open_stream_socket() override {
    log.push_back("socket");
    return socket_result;
  }

  int connect(int32_t, const socket_address& record) override {
    log.push_back("connect");
    connects.push_back(record);
    if (on_connect) on_connect();
    return connect_result;
  }

  bool has_route(const socket_address&) override { return route; }

  int send(int32_t, const char* bytes, int count) override {
    log.push_back("send");
    int result = count;
    if (!send_results.empty()) {
      result = send_results.front() < 0 ? send_results.front()
                                        : std::min(send_results.front(), count);
      send_results.pop_front();
    }
    if (result > 0) sent.push_back(text(bytes, static_cast<size_t>(result)));
    return result;
  }

  void set_receive_timeout(int32_t socket, int timeout_ms) override {
    timeouts_set.emplace_back(socket, timeout_ms);
    socket_timeouts_[socket] = timeout_ms;
  }

  int receive(int32_t socket, char* buffer, int size) override {
    log.push_back("receive");
    receive_sizes.push_back(size);
    const auto timeout = socket_timeouts_.find(socket);
    receive_timeouts.push_back(timeout == socket_timeouts_.end() ? 0 : timeout->second);
    if (receives.empty()) return 0;
    fake_receive& next = receives.front();
    if (next.result != 1) {
      const int result = next.result;
      receives.pop_front();
      return result;
    }
    const size_t count = next.data.size() < static_cast<size_t>(size) ? next.data.size()
                                                                       : static_cast<size_t>(size);
    std::memcpy(buffer, next.data.data(), count);
    next.data.erase(0, count);
    if (next.data.empty()) receives.pop_front();
    return static_cast<int>(count);
  }

 private:
  std::map<int32_t, int> socket_timeouts_;
};
