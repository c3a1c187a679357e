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
text send_buffered(int32_t socket, const text& bytes) {
  const text buffered = fixed_text(bytes, send_buffer_capacity);
  // A send may take a part of the bytes: the rest follows, until all went or one failed.
  const int size = static_cast<int>(buffered.size());
  int sent = 0;
  while (sent < size) {
    const int count = current_net().send(socket, buffered.data() + sent, size - sent);
    if (count <= 0) break;
    sent += count;
  }
  return buffered;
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

void store(int number, const text& body, fetch_outcome& outcome) {
  if (body.empty()) return;
  write_bytes(number, body);
  outcome.stored_bytes += static_cast<int64_t>(body.size());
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
  const int count = current_net().receive(socket, buffer, size);
  chunk = count > 0 ? text(buffer, static_cast<size_t>(std::min(count, size))) : text();
  return count;
}

int fetch_url(text url, text output_name, int32_t chunk_limit) {
  fetch_outcome outcome;
  return fetch_url(std::move(url), std::move(output_name), chunk_limit, outcome);
}

int fetch_url(text url, text output_name, int32_t chunk_limit, fetch_outcome& outcome) {
  procedure_errors errors;
  outcome.url = url_parts_of(url);
  text().swap(url);  // this copy of the URL is done with once it is split
  const text request = request_text(outcome.url.path);
  outcome.request_bytes = static_cast<int64_t>(request.size());
  const int32_t socket =
      open_connection(outcome.url.host, http_service_name, outcome.record, outcome.connection);
  outcome.result = socket < 0 ? socket : 0;
  if (socket < 0) return socket;
  // Every receive of the connection waits at most this long.
  current_net().set_receive_timeout(socket, receive_timeout_ms);

  const text sent = send_buffered(socket, request);
  outcome.sent_bytes = static_cast<int64_t>(sent.size());
  outcome.cut_at_capacity = request.size() > static_cast<size_t>(send_buffer_capacity) &&
                            sent.size() == static_cast<size_t>(send_buffer_capacity);
  outcome.cut_at_zero = sent.size() < request.size() && !outcome.cut_at_capacity;

  const int number = free_file_number();
  replace_output_file(output_name, number);
  outcome.output_error = errors.value();
  outcome.output_reason = errors.system_reason();
  outcome.output_replaced = outcome.output_error == 0;

  answer_state answer = start_answer(answer_bound(chunk_limit));
  text chunk;
  while (!answer_complete(answer)) {
    const int count = receive_chunk(socket, chunk, answer_next_size(answer, receive_buffer_size));
    ++outcome.receives;
    if (count == 0) break;
    if (count == receive_timed_out) {
      outcome.answer = answer_end::timed_out;
      break;
    }
    if (count < 0) {
      answer_failed_receive(answer, receive_buffer_size);
      continue;
    }
    store(number, answer_take(answer, chunk), outcome);
  }
  if (answer.stage == answer_stage::not_found) {
    outcome.answer = answer_end::not_found;
  } else if (answer_complete(answer)) {
    outcome.answer = answer_end::bound;
  }
  store(number, answer_finish(answer), outcome);
  close_file(number);
  if (outcome.output_error == 0) {
    outcome.output_error = errors.value();
    outcome.output_reason = errors.system_reason();
  }
  return 0;
}
