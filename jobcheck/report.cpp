// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/report.hpp"

#include <cmath>

#include "common/files/errors.hpp"
#include "common/text/number.hpp"

text shown(const text& s) {
  text quoted = "\"";
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      quoted += '^';
      quoted += static_cast<char>(byte + 0x40);
    } else if (byte == 0x7F) {
      quoted += "^?";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

text shown_name(const text& name) {
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return shown(name);
  }
  return name;
}

bool needs_byte_list(const text& s) {
  if (s.empty()) return false;
  if (s.front() == ' ' || s.back() == ' ') return true;
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || byte == '^') return true;
  }
  return false;
}

text byte_list(const text& s) {
  static const char digits[] = "0123456789abcdef";
  text list;
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (!list.empty()) list += ' ';
    list += digits[byte >> 4];
    list += digits[byte & 0x0F];
  }
  return list;
}

void text_lines(report& out, const text& label, const text& value, const text& after) {
  out.line(label + ": " + shown(value) + after);
  if (needs_byte_list(value)) {
    out.line("  its " + integer_text(static_cast<int64_t>(value.size())) +
             " bytes: " + byte_list(value));
  }
}

int output_line_width(int columns) { return columns > 1 ? columns - 1 : 0; }

std::vector<text> wrapped(const text& line, int width) {
  if (width < 2 || static_cast<int>(line.size()) <= width) return {line};
  const size_t own = line.find_first_not_of(' ');
  text lead(own == text::npos ? 0 : own, ' ');
  lead += "  ";
  // A lead that leaves no room for a word is cut to the mark alone.
  if (static_cast<int>(lead.size() + 1) * 2 > width) lead.clear();
  lead += wrap_mark;
  std::vector<text> pieces;
  text rest = line;
  bool first = true;
  const auto limit = static_cast<size_t>(width);
  while (true) {
    const size_t room = limit - (first ? 0 : lead.size());
    if (rest.size() <= room) {
      pieces.push_back((first ? text() : lead) + rest);
      return pieces;
    }
    // At the first of the last run of spaces that fits: those spaces begin the next piece,
    // right after the mark, so none is lost or hidden at a piece's end.
    size_t cut = rest.rfind(' ', room);
    if (cut != text::npos) {
      while (cut > 0 && rest[cut - 1] == ' ') --cut;
    }
    // No space within the room but at the piece's start: the word is cut.
    if (cut == text::npos || cut == 0) cut = room;
    pieces.push_back((first ? text() : lead) + rest.substr(0, cut));
    rest = rest.substr(cut);
    first = false;
  }
}

text plain_number(double value, int digits) {
  text s = format_number(value, digits);
  if (!s.empty() && s[0] == '.') s = "0" + s;
  if (s.size() > 1 && s[0] == '-' && s[1] == '.') s = "-0" + s.substr(1);
  return s;
}

namespace {

// The value with 2 decimals below 10, 1 below 100, none above.
text rounded_for_reading(double value) {
  const int decimals = value < 10 ? 2 : value < 100 ? 1 : 0;
  const int64_t scale = decimals == 2 ? 100 : decimals == 1 ? 10 : 1;
  const int64_t units = round_to_int64(value * static_cast<double>(scale));
  text s = integer_text(units / scale);
  if (decimals > 0) {
    text fraction = integer_text(units % scale);
    while (static_cast<int>(fraction.size()) < decimals) fraction = "0" + fraction;
    s += "." + fraction;
  }
  return s;
}

}  // namespace

text duration_text(double ms) {
  if (ms > 0 && ms < 0.005) return "less than 0.01 ms";
  if (ms < 1000) return rounded_for_reading(ms) + " ms";
  return rounded_for_reading(ms / 1000) + " s";
}

text file_error_text(int error) {
  switch (error) {
    case error_file_not_found: return "file not found";
    case error_path_not_found: return "folder not found";
    case error_permission_denied: return "held open by another program";
    case error_access: return "access refused";
    case error_bad_file_name: return "not a usable file name";
    default: return "file error";
  }
}

const text lf_rule =
    "lines end at CR (or CR LF), so a file whose lines end at LF alone reads as one line";

void unopened_job_file_line(report& out, const text& name, int error, const text& consequence,
                            std::vector<text>& why_not) {
  // Not found, or a folder of its name not found: there is no such file.
  if (error == error_file_not_found || error == error_path_not_found) {
    out.line("job file: " + name + " does not exist: " + consequence);
    why_not.push_back("there is no job file " + name);
  } else {
    out.line("job file: " + name + " cannot be read: error " + integer_text(error) + ", " +
             file_error_text(error) + ": " + consequence);
    why_not.push_back("the job file " + name + " cannot be read");
  }
}
