// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/quoting.hpp"

#include "common/text/number.hpp"

// Makes control bytes and other doubtful bytes visible in report lines. text_lines shows a value
// in quotes through shown and, when needs_byte_list finds bytes the quotes would leave in doubt,
// adds the hexadecimal from byte_list. shown_name falls back on shown just for a name with a
// control byte.
text shown(const text& s) {
  text quoted = "\"";
  for (const char c : s) {
    // Where char is signed, a byte from 0x80 up would otherwise compare as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      quoted += '^';
      // 0x0D plus 0x40 is 0x4D, so a CR reads ^M.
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
    // A caret counts too: a typed ^M and a CR byte look the same in quotes.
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
