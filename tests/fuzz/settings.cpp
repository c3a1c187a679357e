// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// settings_lookup and settings_update over arbitrary settings files, keys and values, against
// the file's rules: lines stripped of spaces, an entry is key "=" in any letter case, the first
// entry wins; an update rewrites every entry, keeps every other line (stripped) in its place and
// appends an entry when there is none, and changes nothing for a key or value that cannot be
// written as one line (a CR or Ctrl-Z in it). Above all, an update never loses a line that is not an
// entry for the key, and leaves no temporary file behind and no file open.
//
// The files are the in-memory fake device's (shared with nobody while open, as on the
// platforms), not a scratch folder's: on real files a write or open that the system refuses (a
// full disk, a lack of memory) rightly leaves the settings file unchanged, which these exact
// rules would report as a failed update, so the run would hold only on a machine with room to
// spare. What the update does on each refusal is tested on the same device by the unit tests.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

#include "common/files/files.hpp"
#include "common/text/text.hpp"
#include "fake_files.hpp"
#include "presenter/settings.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

const char* const settings_name = "zol.cnf";

// The lines of a file's bytes as read_line cuts them, up to the first Ctrl-Z.
std::vector<text> lines_of(const text& bytes) {
  const text data = bytes.substr(0, bytes.find('\x1a'));
  std::vector<text> lines;
  size_t next = 0;
  while (next < data.size()) {
    text line;
    while (next < data.size() && data[next] != '\r') line.push_back(data[next++]);
    if (next < data.size()) {
      ++next;
      if (next < data.size() && data[next] == '\n') ++next;
    }
    lines.push_back(line);
  }
  return lines;
}

bool is_entry(const text& stripped, const text& wanted) {
  return text_lower(text_left(stripped, static_cast<int32_t>(wanted.size()))) == wanted;
}

bool holds_line_breaker(const text& s) { return s.find_first_of("\r\x1a") != text::npos; }

// The file's bytes; empty when there is no such file.
text file_bytes(const fake_files& files, const text& name) {
  const auto found = files.contents.find(name);
  return found == files.contents.end() ? text() : found->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const text key = input.ConsumeRandomLengthString(24);
  const text value = input.ConsumeRandomLengthString(24);
  const bool file_present = input.ConsumeBool();
  const text bytes = input.ConsumeRemainingBytesAsString();

  fake_files files;
  scoped_install use(files_seam, files);
  if (file_present) files.contents[settings_name] = bytes;
  const std::vector<text> before = lines_of(file_present ? bytes : text());
  const text wanted = text_lower(key) + "=";

  // Lookup: the value of the first entry; the file itself unchanged (created when missing).
  text expected_value;
  for (const text& line : before) {
    const text stripped = text_trim(line);
    if (is_entry(stripped, wanted)) {
      expected_value = stripped.substr(wanted.size());
      break;
    }
  }
  FUZZ_CHECK(settings_lookup(settings_name, key) == expected_value);
  FUZZ_CHECK(files.contents.count(settings_name) == 1);
  FUZZ_CHECK(file_bytes(files, settings_name) == (file_present ? bytes : text()));

  settings_update(settings_name, key, value);
  const text after_bytes = file_bytes(files, settings_name);
  const std::vector<text> after = lines_of(after_bytes);
  FUZZ_CHECK(files.contents.count("temptemp.cnf") == 0);
  FUZZ_CHECK(files.open_count() == 0);

  // A key or value that cannot be written as one line changes nothing.
  if (holds_line_breaker(key) || holds_line_breaker(text_trim(value))) {
    FUZZ_CHECK(after_bytes == (file_present ? bytes : text()));
    return 0;
  }

  // Every line that is not an entry for the key is still there, stripped, in its order.
  size_t found_at = 0;
  for (const text& line : before) {
    const text stripped = text_trim(line);
    if (is_entry(stripped, wanted)) continue;
    while (found_at < after.size() && after[found_at] != stripped) ++found_at;
    FUZZ_CHECK(found_at < after.size());
    ++found_at;
  }

  // A key and a value that fit in a line: the whole file is exactly as the rules make it.
  const text stripped_value = text_trim(value);
  text expected;
  bool found = false;
  for (const text& line : before) {
    text stripped = text_trim(line);
    if (is_entry(stripped, wanted)) {
      stripped = stripped.substr(0, wanted.size()) + stripped_value;
      found = true;
    }
    expected += stripped + "\r\n";
  }
  if (!found) expected += key + "=" + stripped_value + "\r\n";
  FUZZ_CHECK(after_bytes == expected);
  if (key.empty() || key[0] != ' ') {
    FUZZ_CHECK(settings_lookup(settings_name, key) == stripped_value);
  }
  return 0;
}
