// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// One URL fetched with a single HTTP/1.0 GET request, the answer's body stored in a file.
// The URL is cut by byte positions alone; its scheme and any port it names play no part.
#pragma once

#include <cstdint>

#include "common/text/text.hpp"
#include "fetcher/net.hpp"
#include "fetcher/sockets.hpp"

enum : int32_t {
  send_buffer_capacity = 4095,
  receive_buffer_size = 4096,
  // A receive that hears nothing for this long ends the download with what arrived kept.
  receive_timeout_ms = 30000,
};

// scheme: the bytes before the first ":"; host: from two bytes after that colon (from the first
// byte when there is no colon) up to the next "/"; path: from that "/" to the end.
void split_url(const text& url, text& scheme, text& host, text& path);

// The URL's parts as split_url cuts them, and whether there was a colon at all: without one
// the scheme split_url gives is the whole URL, which is no scheme.
struct url_parts {
  bool has_colon = false;
  text scheme;
  text skipped;  // the bytes between the colon (or the start) and the host, skipped unseen
  text host;
  text path;
};
url_parts url_parts_of(const text& url);

// The service whose port every fetch connects to, whatever port the URL names.
extern const text http_service_name;

// "GET " + path + " HTTP/1.0" and CR LF CR LF, with no header lines.
text request_text(const text& path);
// Sends the request once through the 4095-byte send buffer: at most 4095 bytes, up to its
// first zero byte, nothing when that is empty. Always 0.
int send_request(int32_t socket, const text& request);

// One receive of at most `size` (at most 4096) bytes into a zero-filled buffer; the chunk holds
// every byte received. The result is the count received, 0 when the peer has closed, -1 on
// failure, receive_timed_out after the socket's receive time-out (set once per connection, by
// fetch_request); the chunk is empty but for a count.
int receive_chunk(int32_t socket, text& chunk, int32_t size = receive_buffer_size);

// How the receives of an answer ended.
enum class answer_end {
  closed,     // the peer closed the connection
  timed_out,  // nothing arrived within the receive time-out
  not_found,  // a 404 status: nothing is stored
  bound,      // the most bytes of answer were taken
};

// What a fetch did, step by step.
struct fetch_outcome {
  url_parts url;
  int64_t request_bytes = 0;  // the request's length (the request itself is not kept)
  socket_address record;  // what the connection step resolved
  connection_attempt connection;
  // The request as the send buffer let it through: its bytes up to the first zero byte, at most
  // send_buffer_capacity of them.
  int64_t sent_bytes = 0;
  bool cut_at_capacity = false;  // the request is longer than the send buffer
  bool cut_at_zero = false;      // the request holds a zero byte within the buffer
  bool output_replaced = false;  // the output file was opened for the answer
  int output_error = 0;          // the first error number of the output file's opens and writes
  int output_reason = 0;         // the system's reason behind it, 0 for none
  int receives = 0;
  answer_end answer = answer_end::closed;
  int64_t stored_bytes = 0;  // bytes written to the output file
  int result = 0;            // fetch_url's result
};

// Connects to the URL's host on the "http" port, sends the request, replaces the output file
// and stores the body in it as it arrives: at most (chunk_limit + 1) * 4096 bytes of answer are
// received. -1 or -2 from open_connection (the output file untouched), else 0.
int fetch_url(text url, text output_name, int32_t chunk_limit);
// The same, telling what each step did.
int fetch_url(text url, text output_name, int32_t chunk_limit, fetch_outcome& outcome);
