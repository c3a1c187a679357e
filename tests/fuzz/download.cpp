// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// fetch_url on the fake net with an arbitrary answer cut into arbitrary receives (and, now and
// then, failed or timed-out receives among them): the output file holds exactly the bytes
// received after the header end (all of them when there is none, nothing after a 404 status);
// every byte of the answer within the bound of (chunk limit + 1) receives of 4096 bytes is
// received unless a failed receive (which uses up one receive) or a time-out ends it early.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "fake_net.hpp"
#include "fetcher/download.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// What the rules store of the bytes received: the bytes after the header end, all of them when
// there is none, nothing after a 404 status.
bool is_not_found(const text& taken) {
  return taken.size() >= 12 &&
         (taken.compare(0, 12, "HTTP/1.0 404") == 0 || taken.compare(0, 12, "HTTP/1.1 404") == 0);
}

text expected_body(const text& taken) {
  if (is_not_found(taken)) return text();
  const size_t end = taken.find("\r\n\r\n");
  return end == text::npos ? taken : taken.substr(end + 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const scratch_folder folder{scratch_folder::entered};
  FuzzedDataProvider input(data, size);
  const int32_t chunk_limit = input.ConsumeIntegralInRange<int32_t>(-2, 3);
  const int64_t bound = (std::max<int64_t>(chunk_limit, 0) + 1) * 4096;
  const bool with_faults = input.ConsumeBool();
  // The cuts: sizes of the pieces the peer sends, from a run of bytes.
  const text cut_sizes = input.ConsumeRandomLengthString(64);
  const text answer = input.ConsumeRemainingBytesAsString();

  fake_net net;
  scoped_install use(net_seam, net);
  net.hosts["h"] = {address_bytes(192, 0, 2, 1)};
  net.services["http/tcp"] = 0x5000;
  size_t sent = 0;
  bool faulted = false;
  for (size_t i = 0; sent < answer.size(); ++i) {
    const uint8_t cut = i < cut_sizes.size() ? static_cast<uint8_t>(cut_sizes[i]) : 0;
    if (with_faults && cut >= 250) {
      net.receives.push_back(cut == 255 ? fake_receive(receive_timed_out) : fake_receive(-1));
      faulted = true;
      continue;
    }
    // Pieces of 1 to 250 bytes, or 1 to 8000 when the cut byte's top bit is set.
    const size_t piece = (cut & 0x80) != 0 ? 1 + static_cast<size_t>(cut & 0x7F) * 63 : 1 + cut;
    net.receives.push_back(fake_receive(answer.substr(sent, piece)));
    sent += piece;
  }

  std::remove("answer.out");
  FUZZ_CHECK(put_file("answer.out", "old content"));
  FUZZ_CHECK(fetch_url("http://h/x", "answer.out", chunk_limit) == 0);
  const text stored = file_bytes("answer.out");
  // What the peer got to send before the download ended (a fault or the bound ends it early).
  size_t unsent = 0;
  for (const fake_receive& left : net.receives) unsent += left.data.size();
  const size_t received = answer.size() - unsent;
  FUZZ_CHECK(static_cast<int64_t>(received) <= bound);
  const size_t within_bound = std::min<size_t>(answer.size(), static_cast<size_t>(bound));
  // A 404 status ends the receives at once; otherwise only a fault ends them before the bound.
  FUZZ_CHECK(faulted || is_not_found(answer.substr(0, within_bound)) || received == within_bound);
  FUZZ_CHECK(stored == expected_body(answer.substr(0, received)));
  FUZZ_CHECK(static_cast<int64_t>(stored.size()) <= bound);
  for (int asked : net.receive_sizes) FUZZ_CHECK(asked >= 1 && asked <= 4096);
  FUZZ_CHECK(net.sent.size() == 1 && net.sent[0] == "GET /x HTTP/1.0\r\n\r\n");
  return 0;
}
