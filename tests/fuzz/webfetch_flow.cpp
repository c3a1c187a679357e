// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// The fetcher's whole run (webfetch_main) on jobcheck's dry devices, the server's answer handed
// back by the dry connection in the input's pieces, and jobcheck's telling of a run (jobcheck_run)
// over the same folder, with the fakes of fake_machine.hpp below. The run leaves the address
// line in the job file where it may write it; makes at most one connection and sends one GET
// request on it; stores exactly the answer's body (nothing after a 404 status) in a file it
// writes; and nothing reaches the devices below. jobcheck gives exit code 0 or 1 and lines
// without control bytes.
//
// The input, in the form of fake_machine.hpp:
//   fields  1 the job file webfetch.dat, 2 the name of one more file of the folder (the output
//           file, say, or as a folder the one it is to be made in), 3 that file's bytes, 4 a
//           host name the network knows (the server's), 5 the cuts: one byte a piece of the
//           answer, 1 + byte bytes long (1 + 63 * (byte & 0x7F) with the top bit set; after
//           the last cut the answer's rest comes in one piece); the rest of the input is the
//           answer;
//   choices from the end: a byte of folder bits (bits 0-2 the job file's file_state, 3-5 the
//           other file's, 6 the machine's name gives 127.0.0.1 rather than 192.0.2.77, 7 the
//           machine's name is not found) and a byte of network bits (bit 0 there is no "http"
//           service, 1 the machine's name is too long for the buffer it is asked into, 2 the
//           job folder is read-only).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fetcher/download.hpp"
#include "fetcher/net.hpp"
#include "fetcher/sockets.hpp"
#include "fetcher/webfetch.hpp"
#include "jobcheck/dry_run.hpp"
#include "jobcheck/jobcheck.hpp"
#include "tests/fuzz/fake_machine.hpp"

namespace {

struct webfetch_input {
  uint8_t folder_bits = 0;
  uint8_t net_bits = 0;
  text job;
  text other_name;
  text other;
  text server_name;
  std::vector<text> pieces;
  text answer;
};

webfetch_input read_input(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  webfetch_input in;
  in.folder_bits = input.ConsumeIntegral<uint8_t>();
  in.net_bits = input.ConsumeIntegral<uint8_t>();
  in.job = input.ConsumeRandomLengthString();
  in.other_name = input.ConsumeRandomLengthString();
  in.other = input.ConsumeRandomLengthString();
  in.server_name = input.ConsumeRandomLengthString();
  const text cuts = input.ConsumeRandomLengthString();
  in.answer = input.ConsumeRemainingBytesAsString();
  size_t at = 0;
  for (size_t i = 0; at < in.answer.size(); ++i) {
    const auto cut = i < cuts.size() ? static_cast<uint8_t>(cuts[i]) : 0;
    const size_t piece = (cut & 0x80) != 0 ? 1 + static_cast<size_t>(cut & 0x7F) * 63 : 1 + cut;
    const size_t left = in.answer.size() - at;
    const size_t length = i < cuts.size() ? std::min(piece, left) : left;
    in.pieces.push_back(in.answer.substr(at, length));
    at += length;
  }
  return in;
}

const text machine_name = "box";
const uint32_t server_address = address_bytes(192, 0, 2, 80);

void make_folder(const webfetch_input& in, fake_machine& machine) {
  machine.place(webfetch_job_file_name, file_state_of(in.folder_bits), in.job);
  if (in.other_name != webfetch_job_file_name) {
    machine.place(in.other_name, file_state_of(in.folder_bits >> 3), in.other);
  }
  if ((in.net_bits & 4) != 0) machine.files.read_only.insert(".");
  fake_net& net = machine.net;
  net.own_name = (in.net_bits & 2) != 0 ? text(300, 'b') : machine_name;
  if ((in.folder_bits & 0x80) == 0) {
    net.hosts[net.own_name] = {(in.folder_bits & 0x40) != 0 ? address_bytes(127, 0, 0, 1)
                                                             : address_bytes(192, 0, 2, 77)};
  }
  net.hosts[in.server_name] = {server_address};
  if ((in.net_bits & 1) == 0) net.services["http/tcp"] = 0x5000;
  machine.seal();
}

// The bytes the rules store of an answer: those after the header end, all of them when there is
// none, nothing after a 404 status.
text body_of(const text& answer) {
  if (answer.size() >= 12 && (answer.compare(0, 12, "HTTP/1.0 404") == 0 ||
                              answer.compare(0, 12, "HTTP/1.1 404") == 0)) {
    return text();
  }
  const size_t end = answer.find("\r\n\r\n");
  return end == text::npos ? answer : answer.substr(end + 4);
}

void check_run(const webfetch_input& in, const fake_machine& machine, const dry_run& run) {
  // At most one connection; on it one GET request, at most the 4095 bytes of the send buffer.
  const std::vector<dry_connection>& connections = run.net.connections();
  FUZZ_CHECK(connections.size() <= 1);
  const bool connected = !connections.empty() && connections[0].made;

  // The job file, where the run may write it, holds the address line alone; or the answer's
  // body, when the job names it as the output file.
  const file_fate* job = run.files.fate_of(webfetch_job_file_name);
  if (machine.writable(webfetch_job_file_name)) {
    // The first address of the name the machine gave for itself.
    const text given = run.net.own_names().empty() ? text() : run.net.own_names().front();
    const auto own = machine.net.hosts.find(given);
    const text address = address_text(own == machine.net.hosts.end() ? 0 : own->second.front());
    FUZZ_CHECK(job != nullptr && job->exists_after);
    FUZZ_CHECK(job->after == address + "\r\n" || (connected && job->after == body_of(in.answer)));
  } else {
    FUZZ_CHECK(job == nullptr || !job->changed);
  }

  if (!connected) {
    FUZZ_CHECK(connections.empty() || connections[0].sent.empty());
    return;
  }
  // To the first address of the host looked up last (the URL's), on the "http" port.
  const std::vector<dry_lookup>& lookups = run.net.lookups();
  FUZZ_CHECK(!lookups.empty() && !lookups.back().addresses.empty());
  FUZZ_CHECK(connections[0].address == lookups.back().addresses.front());
  FUZZ_CHECK(connections[0].port == 80);
  const text& sent = connections[0].sent;
  FUZZ_CHECK(sent.compare(0, 4, "GET ") == 0 && sent.size() <= 4095);
  FUZZ_CHECK(sent.find('\0') == text::npos);
  if (in.job.find('\0') == text::npos && in.job.size() < 4000) {
    const text end = " HTTP/1.0\r\n\r\n";
    FUZZ_CHECK(sent.size() >= end.size() &&
               sent.compare(sent.size() - end.size(), end.size(), end) == 0);
  }

  // A file written, other than the job file, is the output file: it holds the answer's body.
  const text job_identity = file_identity(webfetch_job_file_name);
  for (const file_fate& fate : run.files.fates()) {
    if (fate.identity == job_identity || !fate.changed || !fate.exists_after) continue;
    FUZZ_CHECK(fate.after == body_of(in.answer));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const webfetch_input in = read_input(data, size);
  {
    fake_machine machine;
    make_folder(in, machine);
    {
      dry_run run(80, 25);
      run.net.answer_with(in.pieces);
      FUZZ_CHECK(webfetch_main() == 0);
      check_run(in, machine, run);
    }
    machine.check_untouched();
  }

  fake_machine machine;
  make_folder(in, machine);
  machine_facts facts;
  facts.measure_delay = [] { return delay_measurement{1000.0, 75.0}; };
  report out;
  report err;
  const int code = jobcheck_run("webfetch", facts, out, err);
  FUZZ_CHECK(code == run_as_planned || code == run_misses_part);
  FUZZ_CHECK(err.lines.empty() && !out.lines.empty());
  check_plain_lines(out);
  machine.check_untouched();
  return 0;
}
