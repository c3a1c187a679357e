// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/text/number.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

const double two_to_127 = 1.7014118346046923e+38;
const double infinity = std::numeric_limits<double>::infinity();
// Compares unequal even to itself, so a NaN result has to be checked with std::isnan, not
// EXPECT_EQ.
const double not_a_number = std::numeric_limits<double>::quiet_NaN();

struct read_case {
  text s;
  double expected;
};

TEST(TextToNumber, ReadsDecimalNumbers) {
  // Space, tab and newline are skipped at the start, but \r and \x0b end the number before it
  // begins. A sign must touch its number ("- 5" gives 0), D works like E, and an exponent without
  // digits is ignored, so "2e+" is 2.
  const std::vector<read_case> cases = {
      {"", 0},
      {" 12abc", 12},
      {"\t\n 12", 12},
      {"-3.5", -3.5},
      {"+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1E", 1},
      {"2e+", 2},
      {"1e+2", 100},
      {"1e-2", 0.01},
      {"1d2", 100},
      {"1D-1", 0.1},
      {"2.5E1x", 25},
      {"- 5", 0},
      {"\r5", 0},
      {"\x0b"
       "5",
       0},
      {"1,000", 1},
      {"1.2.3", 1.2},
      {"007", 7},
      {"-", 0},
      {".", 0},
      {"-.", 0},
      {"e5", 0},
      {".e5", 0},
      {"0", 0},
      {"-0.000", 0},
      {"0e5000", 0},
      {"0.005", 0.005},
      {"000.0050", 0.005},
      {"1 2", 1},
      {"12 ", 12},
      {"4294967295", 4294967295.0},
      {"255", 255},
  };
  // The comparison is exact, with no tolerance, but -0.0 equals 0, so the sign of a zero result is
  // not checked.
  for (const auto& c : cases) EXPECT_EQ(text_to_number(c.s), c.expected) << "[" << c.s << "]";
}

TEST(TextToNumber, KeepsEighteenDigitsAndBoundsTheMagnitude) {
  // The size is the count of digits before the point plus the exponent. 1e4932 has 1 + 4932 = 4933
  // and gives 2^127, while 1e4931 stays one below that limit and overflows to infinity. In the
  // 23-digit row, 18 digits are kept and the 5 dropped ones scale them by 10^5.
  const std::vector<read_case> cases = {
      // Digits beyond the 18th are dropped, not rounded: the kept digits lie below the halfway
      // point between 1 and the next double, the full text above it.
      {"1.0000000000000001111", 1.0},
      {"1.00000000000000011", 1.0},
      {"1.00000000000000012", 1.0000000000000002},
      // Dropped digits still count for the size.
      {"12345678901234567890123", 1.23456789012345678e22},
      {"0.000000000000000000012345678901234567890123", 1.23456789012345678e-20},
      {"123456789012345678901.5e-3", 1.23456789012345678e17},
      // The exponent stops at 9999; magnitudes from 4933 on give 2^127, from -4933 down 0.
      {"1e99999", two_to_127},
      {"-1e5000", -two_to_127},
      {"1e4932", two_to_127},
      {"0.1e4933", two_to_127},
      {"1e4931", infinity},
      {"-1e400", -infinity},
      {"1e308", 1e308},
      {"1e-4933", 0},
      {"10e-4934", 0},
      {"1e-400", 0},
      {"1e-4932", 0},
      {"4e-320", 4e-320},
      {"1e-99999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(text_to_number(c.s), c.expected) << "[" << c.s << "]";
}

TEST(TextToNumber, ReadsRadixForms) {
  // Without a letter the digits are octal, and reading stops at the first digit outside the radix:
  // &B102 is binary 10, so 2. No sign may come before the &. A negative reading is the value less
  // 2^16 or 2^32: &H8000 is 32768 - 65536 = -32768. A single & after the digits lifts this only
  // for 16-bit values.
  const std::vector<read_case> cases = {
      {"&H10", 16},
      {"&h1f", 31},
      {" &HfF", 255},
      {"&17", 15},
      {"&O17", 15},
      {"&o17", 15},
      {"&Q17", 15},
      {"&q17", 15},
      {"&B101", 5},
      {"&b101", 5},
      {"&B102", 2},
      {"&b2", 0},
      {"&", 0},
      {"&H", 0},
      {"&Hg", 0},
      {"&8", 0},
      {"&X1", 0},
      {"-&H10", 0},
      // 16-bit values with bit 15 set read as negative, unless the first digit is 0 or
      // "&" or "?" follows.
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&H7FFF", 32767},
      {"&HFFFF&", 65535},
      {"&HFFFF&&", 65535},
      {"&HFFFF?", 65535},
      {"&H0FFFF", 65535},
      {"&177777", -1},
      {"&B1000000000000000", -32768},
      // 32-bit values with bit 31 set read as negative unless "&&" or "?" follows.
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&H80000000", -2147483648.0},
      {"&HFFFFFFFF&", -1},
      {"&HFFFFFFFF&&", 4294967295.0},
      {"&HFFFFFFFF?", 4294967295.0},
      {"&H0FFFFFFFF", 4294967295.0},
      {"&H7FFFFFFF", 2147483647.0},
      // Wider values are unsigned; beyond 64 bits they give 0.
      {"&H100000000", 4294967296.0},
      {"&HFFFFFFFFFFFFFFFF", 18446744073709551615.0},
      {"&H0000FFFFFFFFFFFFFFFF", 18446744073709551615.0},
      {"&H10000000000000000", 0},
      {"&1777777777777777777777", 18446744073709551615.0},
      {"&2000000000000000000000", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(text_to_number(c.s), c.expected) << "[" << c.s << "]";
}

struct print_case {
  double value;
  text expected;
};

TEST(NumberToText, PrintsSevenDigits) {
  // The plain form holds while the rounded value needs at most 7 digits before the point and 7
  // places after it: 1e-7 fits, 1.5e-7 needs 8 places and takes an exponent. Rounding comes before
  // that choice, so 9999999.5 carries to 10000000 and prints as 1E+7.
  const std::vector<print_case> cases = {
      {0, " 0 "},
      {-0.0, " 0 "},
      {12, " 12 "},
      {-5, "-5 "},
      {900000, " 900000 "},
      {1e7, " 1E+7 "},
      {16777343, " 1.677734E+7 "},
      {4294967295.0, " 4.294967E+9 "},
      {0.5, " .5 "},
      {-0.25, "-.25 "},
      {1234.5678, " 1234.568 "},
      {0.00001234, " 1.234E-5 "},
      {1e8 - 5, " 1E+8 "},
      {12e6, " 1.2E+7 "},
      {9999999, " 9999999 "},
      {12345675, " 1.234568E+7 "},  // halves away from zero
      {12345665, " 1.234567E+7 "},
      {-12345665, "-1.234567E+7 "},
      {9999999.5, " 1E+7 "},
      {1.0000095, " 1.00001 "},  // nearest 18-digit decimal is 1.00000950000...
      {1.0 / 3, " .3333333 "},
      {2.0 / 3, " .6666667 "},
      {0.0001, " .0001 "},
      {1e-7, " .0000001 "},
      {1.5e-7, " 1.5E-7 "},
      {1e-8, " 1E-8 "},
      {100000, " 100000 "},
      {two_to_127, " 1.701412E+38 "},
      {-1e-300, "-1E-300 "},
      {5e-324, " 4.940656E-324 "},
  };
  for (const auto& c : cases) EXPECT_EQ(number_to_text(c.value, 7), c.expected) << c.value;
}

TEST(NumberToText, PrintsFifteenDigits) {
  // The same layout rules with 15 in place of 7: 1e-15 still fits in 15 places, 1e-16 does not. In
  // 1e15 + 2 the 2 is the 16th digit and is rounded away; in 1e15 + 20 it is the 15th and stays.
  const std::vector<print_case> cases = {
      {0, " 0 "},
      {4294967295.0, " 4294967295 "},
      {1234.5678, " 1234.5678 "},
      {-1234.5678, "-1234.5678 "},
      {24, " 24 "},
      {0.1, " .1 "},
      {0.3, " .3 "},
      {999999999999999.0, " 999999999999999 "},
      {1e15, " 1E+15 "},
      {1e15 + 2, " 1E+15 "},
      {1e15 + 20, " 1.00000000000002E+15 "},
      {9999999999999999.0, " 1E+16 "},
      {1.0 / 3, " .333333333333333 "},
      {2.0 / 3, " .666666666666667 "},
      {1e-15, " .000000000000001 "},
      {1e-16, " 1E-16 "},
  };
  for (const auto& c : cases) EXPECT_EQ(number_to_text(c.value, 15), c.expected) << c.value;
}

// Whole numbers rounded to `digits` significant digits, halves away from zero, in integer
// arithmetic.
int64_t rounded_whole(int64_t n, int digits) {
  int64_t magnitude = n < 0 ? -n : n;
  int length = static_cast<int>(std::to_string(magnitude).size());
  if (length <= digits) return n;
  // The unit is the place value of the last digit kept. For 12345675 and 7 digits it is 10:
  // 1234567 is kept, the remainder 5 is half the unit and adds one, and the result is 12345680.
  int64_t unit = 1;
  for (int i = digits; i < length; ++i) unit *= 10;
  int64_t kept = magnitude / unit;
  if ((magnitude % unit) * 2 >= unit) ++kept;
  // The sign goes back on only after rounding the magnitude, which makes negative halves move away
  // from zero too.
  return (n < 0 ? -kept : kept) * unit;
}

TEST(NumberToText, RoundsWholeNumbersHalfAwayFromZero) {
  std::vector<int64_t> wholes = {12345675,         12345665,        99999995,         99999994,
                                 9999999999999995, 999999999999999, 1000000000000005, 4294967295};
  uint64_t state = 88172645463325252u;  // xorshift: the same numbers on every run
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // A width from 1 to 53 bits, so that short numbers turn up as well as long ones, and each
    // number drawn fits a double exactly.
    int bits = 1 + static_cast<int>(state % 53);
    int64_t n = static_cast<int64_t>((state >> 11) & ((uint64_t{1} << bits) - 1));
    // Bit 10 gives the sign; it is among the 11 bits shifted out above, so it is not part of n.
    // Zero stays zero under the minus and must print with a space.
    wholes.push_back((state & 1024) != 0 ? -n : n);
  }
  for (int64_t n : wholes) {
    for (int digits : {7, 15}) {
      text printed = number_to_text(static_cast<double>(n), digits);
      // Reading the print back compares values, whichever form was chosen; the leading space is
      // skipped and the closing one ends the number.
      ASSERT_EQ(text_to_number(printed), static_cast<double>(rounded_whole(n, digits)))
          << n << " with " << digits << " digits: [" << printed << "]";
      ASSERT_EQ(printed[0], n < 0 ? '-' : ' ');
      ASSERT_EQ(printed.back(), ' ');
    }
  }
}

TEST(FormatNumber, BareFormReadsBack) {
  EXPECT_EQ(format_number(-5), "-5");
  EXPECT_EQ(format_number(0), "0");
  EXPECT_EQ(format_number(0.5), ".5");
  EXPECT_EQ(format_number(-0.5), "-.5");
  for (int i = 0; i <= 255; ++i) EXPECT_EQ(format_number(i), std::to_string(i));

  std::vector<double> wholes;
  for (int i = -100000; i <= 100000; ++i) wholes.push_back(i);
  // Powers of two up to 2^49 and the negatives one beyond them. All stay below 10^15, so 15 digits
  // are enough to read them back exactly.
  for (double p = 1; p < 1e15; p *= 2) {
    wholes.push_back(p);
    wholes.push_back(-p - 1);
  }
  // Runs of nines, from 0 and 9 up to fourteen of them, where a wrongly rounded last digit would
  // carry through the whole number.
  for (double p = 1; p < 1e15; p *= 10) wholes.push_back(p - 1);
  wholes.push_back(4294967295.0);
  wholes.push_back(-2147483648.0);
  for (double n : wholes) {
    text bare = format_number(n);
    ASSERT_EQ(text_to_number(bare), n) << "[" << bare << "]";
  }
}

TEST(IntegerText, DecimalDigitsWithASignWhenNegative) {
  EXPECT_EQ(integer_text(0), "0");
  EXPECT_EQ(integer_text(70), "70");
  EXPECT_EQ(integer_text(-12), "-12");
  EXPECT_EQ(integer_text(std::numeric_limits<int64_t>::max()), "9223372036854775807");
  // The magnitude 9223372036854775808 does not fit in int64_t, so the digits can't come from
  // simply negating the value.
  EXPECT_EQ(integer_text(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  // From 2^52 on a double has no fraction, so 4503599627370497, which is 2^52 + 1, must come back
  // unchanged although it is odd.
  const std::vector<std::pair<double, double>> cases = {
      {2.5, 2},    {3.5, 4},   {-2.5, -2}, {0.5, 0},       {1.5, 2},
      {2.4999, 2}, {-3.5, -4}, {7, 7},     {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},
  };
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.first), c.second) << c.first;
  EXPECT_TRUE(std::isnan(round_half_even(not_a_number)));
}

TEST(Rounding, IntoThirtyTwoBits) {
  const int32_t min32 = std::numeric_limits<int32_t>::min();
  const int32_t max32 = std::numeric_limits<int32_t>::max();
  // Rounding comes before the range check: 2147483647.4 goes down to the maximum, while
  // 2147483647.5 goes to the even 2147483648, which is too large. Values out of range and NaN give
  // the minimum, which is also a proper result for -2147483647.5, so a caller can't tell the two
  // apart.
  const std::vector<std::pair<double, int32_t>> cases = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-0.4, 0},
      {2147483647.4, max32},
      {2147483647.5, min32},
      {-2147483648.5, min32},
      {-2147483647.5, -2147483648},
      {-2147483649.0, min32},
      {3e9, min32},
      {infinity, min32},
      {-infinity, min32},
      {not_a_number, min32},
  };
  for (const auto& c : cases) EXPECT_EQ(round_to_int32(c.first), c.second) << c.first;
}

TEST(Rounding, LowThirtyTwoBits) {
  // Rounds to 64 bits first and then keeps the low 32, so large values wrap where round_to_int32
  // gives its minimum. 4294967297.5 rounds to the even 4294967298, and less 2^32 that is 2.
  const std::vector<std::pair<double, int32_t>> cases = {
      {2.5, 2},
      {-1, -1},
      {2147483648.0, std::numeric_limits<int32_t>::min()},
      {4294967295.0, -1},
      {4294967296.0, 0},
      {4294967297.5, 2},
      {-4294967297.0, -1},
      {1099511627781.0, 5},            // 2^40 + 5
      {9223372036854774784.0, -1024},  // the largest double below 2^63
      // Beyond the 64-bit range the conversion gives INT64_MIN, whose low bits are 0.
      {9223372036854775808.0, 0},
      {1e30, 0},
      {-1e30, 0},
      {infinity, 0},
      {not_a_number, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(round_to_int32_low_bits(c.first), c.second) << c.first;
}

TEST(Rounding, IntoSixtyFourBits) {
  const int64_t min64 = std::numeric_limits<int64_t>::min();
  // The minimum stands for everything that doesn't fit, from 2^63 up, and for NaN. It is also the
  // true result for -2^63, which fits exactly.
  const std::vector<std::pair<double, int64_t>> cases = {
      {2.5, 2},
      {-3.5, -4},
      {4611686018427387904.0, 4611686018427387904LL},
      {9223372036854774784.0, 9223372036854774784LL},
      {9223372036854775808.0, min64},
      {-9223372036854775808.0, min64},
      {1e19, min64},
      {-1e19, min64},
      {infinity, min64},
      {not_a_number, min64},
  };
  for (const auto& c : cases) EXPECT_EQ(round_to_int64(c.first), c.second) << c.first;
}

}  // namespace
