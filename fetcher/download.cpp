// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fetcher/download.hpp"

#include <algorithm>
#include <utility>

#include "common/files/errors.hpp"
#include "common/files/files.hpp"
#include "fetcher/answer.hpp"
#include "fetcher/net.hpp"
#include "fetcher/sockets.hpp"

const text http_service_name = "http";

namespace {

// The request as the send buffer holds it: at most 4095 bytes, up to the first zero byte.
void send_buffered(int32_t socket, const text& bytes) {
  const text buffered = fixed_text(bytes, send_buffer_capacity);
  if (buffered.empty()) return;
  current_net().send(socket, buffered.data(), static_cast<int>(buffered.size()));
}

// Empties the output file (or creates it) and deletes it, then opens it anew in binary mode
// under `number`, held open for the receives.
void replace_output_file(const text& name, int number) {
  open_file(name, file_mode::output, number);
  close_file(number);
  delete_file(name);
  open_file(name, file_mode::binary, number);
}

int64_t answer_bound(int32_t chunk_limit) {
  // At least one receive, as a loop that tests its condition at the end makes.
  const int64_t receives = std::max<int64_t>(static_cast<int64_t>(chunk_limit) + 1, 1);
  return receives * receive_buffer_size;
}

}  // namespace

url_parts url_parts_of(const text& url) {
  url_parts parts;
  const int32_t colon = text_find(1, url, ":");
  parts.has_colon = colon != 0;
  parts.scheme = text_left(url, colon - 1);
  // Two bytes after the colon are skipped unseen ("//"). Without a colon the host starts at once,
  // or after a leading "//" (a URL with its scheme left off).
  const int32_t host_start = colon != 0 ? colon + 3 : text_left(url, 2) == "//" ? 3 : 1;
  parts.skipped = colon != 0 ? text_mid(url, colon + 1, 2) : text_left(url, host_start - 1);
  const int32_t slash = text_find(host_start, url, "/");
  parts.host = text_mid(url, host_start, slash - host_start);
  parts.path = slash == 0 ? text() : text_mid(url, slash);
  return parts;
}

void split_url(const text& url, text& scheme, text& host, text& path) {
  url_parts parts = url_parts_of(url);
  scheme = std::move(parts.scheme);
  host = std::move(parts.host);
  path = std::move(parts.path);
}

text request_text(const text& path) {
  return "GET " + path + " HTTP/1.0" + char_text({13, 10, 13, 10});
}

int send_request(int32_t socket, const text& request) {
  send_buffered(socket, request);
  return 0;
}

int receive_chunk(int32_t socket, text& chunk, int32_t size) {
  char buffer[receive_buffer_size] = {};
  size = std::clamp<int32_t>(size, 0, receive_buffer_size);
  const int count = net_receive(socket, buffer, size, receive_timeout_ms);
  chunk = count > 0 ? text(buffer, static_cast<size_t>(std::min(count, size))) : text();
  return count;
}

int fetch_url(text url, text output_name, int32_t chunk_limit) {
  const url_parts parts = url_parts_of(url);
  return fetch_request(parts.host, request_text(parts.path), output_name, chunk_limit);
}

int fetch_request(const text& host, const text& request, const text& output_name,
                  int32_t chunk_limit) {
  procedure_errors errors;
  socket_address record;
  const int32_t socket = open_connection(host, http_service_name, record);
  if (socket < 0) return socket;

  send_request(socket, request);

  const int number = free_file_number();
  replace_output_file(output_name, number);

  answer_state answer = start_answer(answer_bound(chunk_limit));
  text chunk;
  while (!answer_complete(answer)) {
    const int count = receive_chunk(socket, chunk, answer_next_size(answer, receive_buffer_size));
    if (count == 0 || count == receive_timed_out) break;
    if (count < 0) {
      answer_failed_receive(answer, receive_buffer_size);
      continue;
    }
    const text body = answer_take(answer, chunk);
    if (!body.empty()) write_bytes(number, body);
  }
  const text rest = answer_finish(answer);
  if (!rest.empty()) write_bytes(number, rest);
  close_file(number);
  return 0;
}
