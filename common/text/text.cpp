// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/text/text.hpp"

#include <algorithm>

namespace {

// Length of a text as a signed position; texts beyond 2^31 bytes are not made by the programs.
int64_t length_of(const text& s) { return static_cast<int64_t>(s.size()); }

// True when start names a byte of s (positions count from 1).
bool is_position_in(const text& s, int32_t start) { return start >= 1 && start <= length_of(s); }

// A count compared as an unsigned 32-bit number: a negative count acts as a very large one.
uint32_t unsigned_count(int32_t n) { return static_cast<uint32_t>(n); }

// Shared steps of the searches: 0 for the empty text or a start outside it, the start itself
// for an empty pattern, and -1 when the search proper has to run.
int32_t search_prelude(int32_t start, const text& s, const text& pattern) {
  if (s.empty() || !is_position_in(s, start)) return 0;
  if (pattern.empty()) return start;
  return -1;
}

int32_t position_of_index(size_t index) {
  return index == text::npos ? 0 : static_cast<int32_t>(index + 1);
}

unsigned char lower_byte(unsigned char c) {
  if (c >= 0x41 && c <= 0x5A) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x80: return 0x87;  // C cedilla
    case 0x8E: return 0x84;  // A diaeresis
    case 0x8F: return 0x86;  // A ring
    case 0x90: return 0x82;  // E acute
    case 0x99: return 0x94;  // O diaeresis
    case 0x9A: return 0x81;  // U diaeresis
    case 0xA5: return 0xA4;  // N tilde
    default: return c;
  }
}

}  // namespace

int32_t text_find(int32_t start, const text& s, const text& pattern) {
  int32_t early = search_prelude(start, s, pattern);
  if (early >= 0) return early;
  return position_of_index(s.find(pattern, static_cast<size_t>(start - 1)));
}

bool text_contains(const text& s, const text& pattern) { return text_find(1, s, pattern) != 0; }

int32_t text_find_any(int32_t start, const text& s, const text& set) {
  int32_t early = search_prelude(start, s, set);
  if (early >= 0) return early;
  return position_of_index(s.find_first_of(set, static_cast<size_t>(start - 1)));
}

text text_left(const text& s, int32_t n) {
  if (unsigned_count(n) >= s.size()) return s;
  return s.substr(0, unsigned_count(n));
}

text text_right(const text& s, int32_t n) {
  if (unsigned_count(n) >= s.size()) return s;
  return s.substr(s.size() - unsigned_count(n));
}

text text_mid(const text& s, int32_t start) {
  if (!is_position_in(s, start)) return text();
  return s.substr(static_cast<size_t>(start - 1));
}

text text_mid(const text& s, int32_t start, int32_t n) {
  if (!is_position_in(s, start)) return text();
  size_t remaining = s.size() - static_cast<size_t>(start - 1);
  size_t count = std::min<size_t>(unsigned_count(n), remaining);
  return s.substr(static_cast<size_t>(start - 1), count);
}

text text_lower(const text& s) {
  text result = s;
  for (char& c : result) c = static_cast<char>(lower_byte(static_cast<unsigned char>(c)));
  return result;
}

text text_trim(const text& s) {
  size_t end = s.find_last_not_of(' ');
  if (end == text::npos) return text();
  size_t begin = s.find_first_not_of(' ');
  return s.substr(begin, end - begin + 1);
}

text char_text(std::initializer_list<int> codes) {
  text result;
  result.reserve(codes.size());
  for (int code : codes)
    result.push_back(static_cast<char>(static_cast<unsigned char>(code & 0xFF)));
  return result;
}

const char* text_c_str_or_null(const text& s) { return s.empty() ? nullptr : s.c_str(); }

text fixed_text(const text& s, int32_t capacity) {
  size_t kept = capacity <= 0 ? 0 : std::min<size_t>(s.size(), static_cast<size_t>(capacity));
  size_t zero = s.find('\0');
  if (zero != text::npos) kept = std::min(kept, zero);
  return s.substr(0, kept);
}
