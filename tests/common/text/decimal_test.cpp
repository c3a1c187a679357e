// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The C runtime's decimal conversions (common/text/decimal_*.cpp) against libstdc++'s std::to_chars
// and std::from_chars, which round correctly and which the programs used before (too large to
// ship in the Windows programs). Cases: random doubles, exact ties of the 18-digit print, exact
// midpoints between two doubles and their neighbours, the ends of the double range.
#include "common/text/decimal.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

uint64_t next_random(uint64_t& state) {  // splitmix64
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::string reference_digits_18(double value, int& exponent) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                     std::chars_format::scientific, 17);
  const std::string form(buffer, written.ptr);
  const size_t e = form.find('e');
  exponent = std::stoi(form.substr(e + 1));
  return form.substr(0, 1) + form.substr(2, e - 2);
}

double reference_to_double(const std::string& digits, int64_t scale) {
  const std::string written = digits + "e" + std::to_string(scale);
  double value = 0;
  const auto result = std::from_chars(written.data(), written.data() + written.size(), value);
  if (result.ec == std::errc::result_out_of_range)
    return scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return value;
}

std::string bits_of(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(bits));
  return buffer;
}

// True when the exact decimal value has 19 significant digits, the last a 5.
bool is_tie_at_18_digits(double value) {
  char buffer[128];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                     std::chars_format::scientific, 60);
  std::string mantissa(buffer, written.ptr);
  mantissa = mantissa.substr(0, mantissa.find('e'));
  mantissa.erase(mantissa.find_last_not_of('0') + 1);
  return mantissa.size() == 20 && mantissa.back() == '5';
}

void expect_digits_as_reference(double value) {
  int expected_exponent = 0;
  const std::string expected = reference_digits_18(value, expected_exponent);
  char digits[18];
  const int exponent = decimal_digits_18(value, digits);
  ASSERT_EQ(std::string(digits, 18), expected) << "double " << bits_of(value);
  ASSERT_EQ(exponent, expected_exponent) << "double " << bits_of(value);
}

void expect_value_as_reference(const std::string& digits, int64_t scale) {
  const double expected = reference_to_double(digits, scale);
  const double value = decimal_to_double(digits.c_str(), scale);
  ASSERT_EQ(bits_of(value), bits_of(expected)) << digits << "e" << scale;
}

TEST(DecimalDigits18, MatchTheReferenceOnRandomDoubles) {
  uint64_t state = 1;
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = next_random(state) & 0x7FFFFFFFFFFFFFFFull;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || value == 0) continue;
    expect_digits_as_reference(value);
    expect_digits_as_reference(-value);
  }
}

TEST(DecimalDigits18, RoundExactTiesToEven) {
  // m / 2^k with m odd and 53 bits long: its exact decimal ends in 5 after k places, and for the
  // k where it has 19 significant digits the 18-digit print is an exact tie.
  uint64_t state = 2;
  int ties = 0;
  for (int k = 1; k <= 64; ++k) {
    for (int i = 0; i < 200; ++i) {
      const uint64_t m = (next_random(state) & ((1ull << 52) - 1)) | (1ull << 52) | 1;
      const double value = std::ldexp(static_cast<double>(m), -k);
      expect_digits_as_reference(value);
      if (is_tie_at_18_digits(value))
        ++ties;
    }
  }
  EXPECT_GT(ties, 100);
  // Whole numbers and the ends of the range.
  for (double value : {1.0, 0.5, 12.0, 4294967295.0, 16777343.0, 1e7, 99999995.0, 1e15, 1e17,
                       1e18, 123456789012345678.0, std::numeric_limits<double>::max(),
                       std::numeric_limits<double>::min(),
                       std::numeric_limits<double>::denorm_min(), 1.7014118346046923e+38})
    expect_digits_as_reference(value);
}

TEST(DecimalToDouble, MatchesTheReferenceOnRandomDigits) {
  uint64_t state = 3;
  for (int i = 0; i < 20000; ++i) {
    const int length = 1 + static_cast<int>(next_random(state) % 18);
    std::string digits;
    for (int d = 0; d < length; ++d)
      digits += static_cast<char>('0' + (d == 0 ? 1 + next_random(state) % 9 : next_random(state) % 10));
    const int64_t scale = static_cast<int64_t>(next_random(state) % 700) - 360;
    expect_value_as_reference(digits, scale);
  }
}

TEST(DecimalToDouble, RoundsExactMidpointsToEvenAndTheirNeighboursToTheNearest) {
  // (2m + 1) * 2^(e - 1) for a 53-bit m lies exactly halfway between two doubles; below 10^18
  // it is a whole number of at most 18 digits.
  uint64_t state = 4;
  for (int e = 1; e <= 7; ++e) {
    for (int i = 0; i < 2000; ++i) {
      const uint64_t m = (next_random(state) & ((1ull << 52) - 1)) | (1ull << 52);
      const uint64_t midpoint = ((2 * m + 1) << (e - 1));
      if (midpoint >= 1000000000000000000ull) continue;
      for (uint64_t n : {midpoint - 1, midpoint, midpoint + 1})
        expect_value_as_reference(std::to_string(n), 0);
      // The same digits as a fraction and with a large exponent.
      expect_value_as_reference(std::to_string(midpoint), -20);
      expect_value_as_reference(std::to_string(midpoint), 250);
    }
  }
  EXPECT_EQ(decimal_to_double("9007199254740993", 0), 9007199254740992.0);
  EXPECT_EQ(decimal_to_double("9007199254740995", 0), 9007199254740996.0);
}

TEST(DecimalToDouble, GivesInfinityAboveAndZeroOrSubnormalsBelowTheRange) {
  EXPECT_EQ(decimal_to_double("1", 309), std::numeric_limits<double>::infinity());
  EXPECT_EQ(decimal_to_double("17976931348623157", 292), std::numeric_limits<double>::max());
  EXPECT_EQ(decimal_to_double("1", -310), 1e-310);
  EXPECT_EQ(decimal_to_double("3", -324), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(decimal_to_double("2", -324), 0.0);
  EXPECT_EQ(decimal_to_double("1", -4932), 0.0);
  EXPECT_EQ(decimal_to_double("999999999999999999", 4914), std::numeric_limits<double>::infinity());
  for (const char* digits : {"24703282292062327", "24703282292062328", "22250738585072011",
                             "22250738585072014", "17976931348623158", "17976931348623159"})
    for (int64_t scale : {-340, -324, -323, -308, 292})
      expect_value_as_reference(digits, scale);
}

}  // namespace
