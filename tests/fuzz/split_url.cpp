// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// split_url over arbitrary URLs: the scheme is the URL up to its first colon (all of it without
// one); host and path together are the URL's end, starting three bytes after that colon (without
// one at the start, or after a leading "//"); the host holds no "/", and the path is empty or
// starts at the first "/" after the host's start. The request built from the path holds it whole.
#include <cstdint>

#include "fetcher/download.hpp"
#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const text url(reinterpret_cast<const char*>(data), size);
  text scheme = "x", host = "x", path = "x";
  split_url(url, scheme, host, path);

  const size_t colon = url.find(':');
  FUZZ_CHECK(scheme == url.substr(0, colon));
  const size_t rest = host.size() + path.size();
  FUZZ_CHECK(rest <= url.size());
  const size_t host_start = url.size() - rest;
  FUZZ_CHECK(url.compare(host_start, host.size(), host) == 0);
  FUZZ_CHECK(url.compare(host_start + host.size(), path.size(), path) == 0);
  if (colon == text::npos) {
    FUZZ_CHECK(host_start == (url.compare(0, 2, "//") == 0 ? 2u : 0u));
  } else {
    FUZZ_CHECK(host_start == std::min(colon + 3, url.size()));
  }
  FUZZ_CHECK(host.find('/') == text::npos);
  FUZZ_CHECK(path.empty() || path[0] == '/');
  // The path begins at the first "/" from the host's start; no "/" means no path.
  const size_t slash = url.find('/', host_start);
  FUZZ_CHECK(path.empty() == (slash == text::npos));

  const text request = request_text(path);
  FUZZ_CHECK(request == "GET " + path + " HTTP/1.0\r\n\r\n");
  return 0;
}
