// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// read_line and at_end over a file of arbitrary bytes, called in an arbitrary order (the cuts
// fall anywhere, across the 128-byte read blocks too), against the line rules: a line ends at
// CR, an LF right after the CR belongs to the line end, a lone LF stays in the line, Ctrl-Z ends
// the data, and reading past the end gives empty text with error 62.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "common/files/errors.hpp"
#include "common/files/files.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// The lines as the rules cut them, from the bytes before the first Ctrl-Z.
struct model_reader {
  text data;
  size_t next = 0;

  bool at_end() const { return next >= data.size(); }

  text read_line() {
    text line;
    while (next < data.size()) {
      const char byte = data[next++];
      if (byte == '\r') {
        if (next < data.size() && data[next] == '\n') ++next;
        return line;
      }
      line.push_back(byte);
    }
    return line;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const scratch_folder folder{scratch_folder::entered};
  FuzzedDataProvider input(data, size);
  // The order of the calls: each bit says whether at_end is asked before the next line.
  const uint64_t order = input.ConsumeIntegral<uint64_t>();
  const text bytes = input.ConsumeRemainingBytesAsString();
  FUZZ_CHECK(put_file("lines.txt", bytes));

  model_reader model;
  model.data = bytes.substr(0, bytes.find('\x1a'));

  procedure_errors errors;
  const int number = free_file_number();
  open_file("lines.txt", file_mode::input, number);
  FUZZ_CHECK(errors.value() == 0);
  // Enough calls to read every line and then some past the end.
  const size_t calls = model.data.size() + 3;
  for (size_t call = 0; call < calls; ++call) {
    if (((order >> (call % 64)) & 1) != 0) FUZZ_CHECK(at_end(number) == model.at_end());
    const bool was_at_end = model.at_end();
    procedure_errors line_errors;
    const text line = read_line(number);
    FUZZ_CHECK(line == model.read_line());
    FUZZ_CHECK(line_errors.value() == (was_at_end ? error_past_end : 0));
    FUZZ_CHECK(at_end(number) == model.at_end());
    if (was_at_end) break;
  }
  FUZZ_CHECK(at_end(number));
  close_file(number);
  FUZZ_CHECK(free_file_number() == 1);
  return 0;
}
