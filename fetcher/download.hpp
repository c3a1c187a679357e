// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// One URL fetched with a single HTTP/1.0 GET request, the answer's body stored in a file.
// The URL is cut by byte positions alone; its scheme and any port it names play no part.
#pragma once

#include <cstdint>

#include "common/text/text.hpp"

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
// failure, receive_timed_out after the receive time-out; the chunk is empty but for a count.
int receive_chunk(int32_t socket, text& chunk, int32_t size = receive_buffer_size);

// Connects to the URL's host on the "http" port, sends the request, replaces the output file
// and stores the body in it as it arrives: at most (chunk_limit + 1) * 4096 bytes of answer are
// received. -1 or -2 from open_connection (the output file untouched), else 0.
int fetch_url(text url, text output_name, int32_t chunk_limit);
// The same for a URL already split: the host to connect to and the request to send.
int fetch_request(const text& host, const text& request, const text& output_name,
                  int32_t chunk_limit);
