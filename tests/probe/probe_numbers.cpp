// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Numbers: reading, the print and bare forms, the stores into integers and single precision,
// and the passes of busy_delay.
#include <climits>
#include <limits>

#include "common/text/number.hpp"
#include "presenter/typewriter.hpp"
#include "probe_support.hpp"

namespace {

text digit_run(probe_random& random, const text& alphabet, uint32_t most) {
  text digits;
  const uint32_t count = random.below(most + 1);
  for (uint32_t i = 0; i < count; ++i) digits += alphabet[random.below(static_cast<uint32_t>(alphabet.size()))];
  return digits;
}

// A decimal number text: blanks, sign, mantissa with points, exponent, and what follows.
text decimal_form(probe_random& random) {
  static const std::vector<text> blanks = {"", "", " ", "\t", "\n", "\r", "  \t\n", " \r"};
  static const std::vector<text> signs = {"", "", "+", "-", "+-", "- "};
  static const std::vector<text> markers = {"E", "e", "D", "d", "E", "e"};
  static const std::vector<text> exponent_signs = {"", "+", "-"};
  static const std::vector<text> tails = {"", "", "abc", ",000", " 5", "\r\n", ".5", "e5", "&H1"};
  text s = random.pick(blanks) + random.pick(signs);
  if (random.chance(3)) s += text(random.below(6), '0');
  text mantissa = digit_run(random, "0123456789", random.chance(4) ? 30 : 9);
  if (random.chance(2)) mantissa.insert(random.below(static_cast<uint32_t>(mantissa.size()) + 1), ".");
  if (random.chance(10)) mantissa.insert(random.below(static_cast<uint32_t>(mantissa.size()) + 1), ".");
  s += mantissa;
  if (random.chance(2)) {
    s += random.pick(markers) + random.pick(exponent_signs);
    static const std::vector<text> edges = {"308", "309", "307", "324", "325", "4932", "4933", "4934", "9999", "10000", "99999"};
    s += random.chance(3) ? random.pick(edges) : digit_run(random, "0123456789", 4);
  }
  return s + random.pick(tails);
}

// A radix number text: "&", the base letter (or another byte), digits and the marks after them.
text radix_form(probe_random& random) {
  static const std::vector<text> blanks = {"", " ", "\t"};
  static const std::vector<text> bases = {"H", "h", "O", "o", "Q", "q", "B", "b", "", "X", "Z", "-"};
  static const std::vector<text> after = {"", "", "&", "&&", "?", "&?", "x", " 1"};
  text s = random.pick(blanks) + "&" + random.pick(bases);
  if (random.chance(3)) s += text(random.below(3), '0');
  static const std::vector<text> full_words = {"FFFF", "8000", "7FFF", "FFFFFFFF", "80000000", "7FFFFFFF",
                                               "FFFFFFFFFFFFFFFF", "10000000000000000", "177777", "1111111111111111"};
  s += random.chance(4) ? random.pick(full_words) : digit_run(random, "0123456789ABCDEFabcdefGg", 20);
  return s + random.pick(after);
}

// Doubles of every kind: any bit pattern, whole numbers of every length, rounding ties of the
// seventh and fifteenth digit, exact binary fractions, powers of ten and the special values.
double any_double(probe_random& random) {
  switch (random.below(7)) {
    case 0:
      return double_of_bits(random.next());
    case 1: {
      const int64_t magnitude = static_cast<int64_t>(random.next() >> random.below(64));
      return static_cast<double>(random.chance(2) ? -magnitude : magnitude);
    }
    case 2: {
      // d1..d7 followed by 5 (a tie at seven digits) or d1..d15 followed by 5, with scale.
      const int64_t kept = random.chance(2) ? random.between(1000000, 9999999) : random.between(100000000000000, 900719925474099);
      const double tie = static_cast<double>(kept * 10 + 5 - random.between(0, 1) * 10);
      const int shift = static_cast<int>(random.between(-30, 30));
      return shift == 0 ? tie : text_to_number(format_number(tie) + "e" + integer_text(shift));
    }
    case 3: {
      const int64_t numerator = random.between(-(int64_t{1} << 40), int64_t{1} << 40);
      return static_cast<double>(numerator) / static_cast<double>(int64_t{1} << random.below(50));
    }
    case 4:
      return text_to_number((random.chance(2) ? "-1e" : "9.99999995e") + integer_text(random.between(-330, 310)));
    case 5: {
      const int64_t near_power = random.between(-3, 3);
      int64_t power = 1;
      for (uint32_t i = random.below(19); i > 0; --i) power *= 10;
      return static_cast<double>(power + near_power);
    }
    default: {
      const std::vector<double> specials = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                                            -std::numeric_limits<double>::infinity(),
                                            std::numeric_limits<double>::quiet_NaN(),
                                            std::numeric_limits<double>::denorm_min(),
                                            std::numeric_limits<double>::max(),
                                            std::numeric_limits<double>::min(),
                                            1.7014118346046923e+38, 9999999.5, 99999995.0, 0.5, -0.25};
      return random.pick(specials);
    }
  }
}

// Values around the places where a store into an integer decides: halves, the edges of the
// 32-bit and 64-bit ranges, and any bit pattern.
double rounding_value(probe_random& random) {
  switch (random.below(5)) {
    case 0:
      return static_cast<double>(random.between(-(int64_t{1} << 52), int64_t{1} << 52)) + (random.chance(2) ? 0.5 : -0.5);
    case 1: {
      const std::vector<double> edges = {2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0,
                                         4294967295.0, 4294967296.0, 4294967297.0, 9223372036854775807.0,
                                         -9223372036854775808.0, 18446744073709551616.0};
      const double eighths = static_cast<double>(random.between(-12, 12)) / 8.0;
      return random.pick(edges) + eighths;
    }
    case 2:
      return static_cast<double>(random.between(-1000, 1000)) / static_cast<double>(1 << random.below(6));
    case 3:
      return any_double(random);
    default:
      return double_of_bits(random.next());
  }
}

text passes_line_of(float scale, int32_t count) {
  delay_scale = scale;
  const text passes = integer_text(busy_delay_passes(count));
  delay_scale = 0.0f;
  return passes;
}

}  // namespace

void probe_text_to_number(probe_random& random, probe_output& out) {
  for (int i = 0; i < 3000; ++i) {
    const text s = random.chance(4) ? radix_form(random) : decimal_form(random);
    out.line({"number", printable(s), bits_of(text_to_number(s))});
  }
}

void probe_number_to_text(probe_random& random, probe_output& out) {
  for (int i = 0; i < 3000; ++i) {
    const double value = any_double(random);
    out.line({"print", bits_of(value), printable(number_to_text(value, 7)), printable(number_to_text(value, 15)),
              printable(format_number(value))});
  }
}

void probe_rounding(probe_random& random, probe_output& out) {
  for (int i = 0; i < 2000; ++i) {
    const double value = rounding_value(random);
    out.line({"round", bits_of(value), bits_of(round_half_even(value)), integer_text(round_to_int32(value)),
              integer_text(round_to_int32_low_bits(value)), integer_text(round_to_int64(value)),
              bits_of(static_cast<float>(value))});
  }
}

void probe_busy_delay(probe_random& random, probe_output& out) {
  for (int i = 0; i < 3000; ++i) {
    float scale = 0;
    int32_t count = 0;
    switch (random.below(4)) {
      case 0: {
        // A tie that double precision, rounding after each step, loses or keeps by a few low
        // bits: scale = m / 2^25 (m odd, 24 bits) and count (31 bits) with m * count * 5 equal
        // to 2^26 + offset modulo 2^27, so that the exact passes lie offset / 2^27 beside a half.
        // The product m * count needs up to 55 bits.
        const uint64_t m = static_cast<uint64_t>(random.between(1 << 23, (1 << 24) - 1)) | 1u;
        const uint64_t mask = (uint64_t{1} << 27) - 1;
        const uint64_t factor = (5u * m) & mask;
        uint64_t inverse = factor;  // Newton's steps for the inverse modulo a power of two
        for (int step = 0; step < 5; ++step) inverse = (inverse * (2u - factor * inverse)) & mask;
        const int64_t offset = random.between(-4, 4);
        const uint64_t wanted = ((uint64_t{1} << 26) + static_cast<uint64_t>(offset)) & mask;
        const uint64_t low = (wanted * inverse) & mask;
        count = static_cast<int32_t>(low + (static_cast<uint64_t>(random.below(16)) << 27));
        scale = static_cast<float>(m) / static_cast<float>(1 << 25);
        if (random.chance(2)) count = -count;
        break;
      }
      case 1:
        scale = float_of_bits(static_cast<uint32_t>(random.next()));
        count = static_cast<int32_t>(static_cast<uint32_t>(random.next()));
        break;
      case 2: {
        const std::vector<float> scales = {1.0f, 0.5f, 0.25f, 2.0f, 3.0f, 0.1f, 0.2f, 0.3f, 1e-3f, 7.0f, -1.0f, 0.0f};
        scale = random.pick(scales);
        count = static_cast<int32_t>(random.between(-50, 200000));
        break;
      }
      default: {
        // The scale as the job file's second line gives it, and the counts the flow hands over.
        const text line = integer_text(random.between(0, 40)) + "." + integer_text(random.between(0, 999999));
        scale = static_cast<float>(text_to_number(line));
        const std::vector<int32_t> counts = {100000, 900000, 1, 2, 6, 7, 13, INT32_MAX, INT32_MIN};
        count = random.chance(2) ? random.pick(counts) : static_cast<int32_t>(random.between(0, 100) * random.between(0, 1000));
        break;
      }
    }
    out.line({"passes", bits_of(scale), integer_text(count), passes_line_of(scale, count)});
  }
}
