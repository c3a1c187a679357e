// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// What the decision probe's generators share: a small pseudo-random generator of its own (so that
// both builds make the same corpus whatever their standard library), the printable forms of
// texts and numbers, and the output of one line per case.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/text/number.hpp"
#include "common/text/text.hpp"

// splitmix64: integer steps only, so the corpus does not depend on any floating-point unit.
class probe_random {
 public:
  explicit probe_random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }
  // lowest to highest, both included.
  int64_t between(int64_t lowest, int64_t highest) {
    const uint64_t span = static_cast<uint64_t>(highest - lowest) + 1;
    return lowest + static_cast<int64_t>(span == 0 ? next() : next() % span);
  }
  bool chance(uint32_t one_in) { return below(one_in) == 0; }
  template <typename T>
  const T& pick(const std::vector<T>& from) { return from[below(static_cast<uint32_t>(from.size()))]; }
  // count pieces, each picked from the list, joined.
  text pieces(const std::vector<text>& from, uint32_t count) {
    text joined;
    for (uint32_t i = 0; i < count; ++i) joined += pick(from);
    return joined;
  }

 private:
  uint64_t state_;
};

// Printable ASCII stays, but for the backslash and the field separator "|"; every other byte
// is written \xHH.
inline text printable(const text& bytes) {
  static const char hex[] = "0123456789abcdef";
  text out;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '|') {
      out += c;
    } else {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    }
  }
  return out;
}

inline text hex_bits(uint64_t bits, int digits) {
  static const char hex[] = "0123456789abcdef";
  text out(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, bits >>= 4) out[static_cast<size_t>(i)] = hex[bits & 15];
  return out;
}

// A double by its bit pattern, and back: exact on every floating-point unit.
inline double double_of_bits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline text bits_of(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return hex_bits(bits, 16);
}
inline float float_of_bits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline text bits_of(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return hex_bits(bits, 8);
}

// The probe's output: one line per case, fields joined by "|", the case's kind first.
class probe_output {
 public:
  void line(std::initializer_list<text> fields) {
    bool first = true;
    for (const text& field : fields) {
      if (!first) all_ += '|';
      all_ += field;
      first = false;
    }
    all_ += '\n';
    ++lines_;
  }
  const text& all() const { return all_; }
  size_t lines() const { return lines_; }

 private:
  text all_;
  size_t lines_ = 0;
};

// The generators, one per area; each adds its cases to the output.
void probe_text_to_number(probe_random& random, probe_output& out);
void probe_number_to_text(probe_random& random, probe_output& out);
void probe_rounding(probe_random& random, probe_output& out);
void probe_busy_delay(probe_random& random, probe_output& out);
void probe_text_cuts(probe_random& random, probe_output& out);
void probe_command_tail(probe_random& random, probe_output& out);
void probe_split_url(probe_random& random, probe_output& out);
void probe_close_rule(probe_random& random, probe_output& out);
void probe_players(probe_random& random, probe_output& out);
void probe_settings_lookup(probe_random& random, probe_output& out);
