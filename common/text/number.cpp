// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/text/number.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/text/decimal.hpp"

namespace {

// ---- Reading -----------------------------------------------------------------------------

constexpr size_t kept_digit_limit = 18;    // significant digits that take part in the value
constexpr int32_t exponent_limit = 9999;   // the exponent stops growing here
constexpr int64_t magnitude_limit = 4933;  // decimal magnitudes from here on are out of range
const double out_of_range_value = 1.7014118346046923e+38;  // 2^127

bool is_leading_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// Value of a digit in bases up to 16, letters in either case; -1 for any other byte.
int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Base chosen by the byte after "&", and whether that byte was the base letter.
struct radix_choice {
  unsigned base;
  bool letter_taken;
};

radix_choice choose_radix(const text& s, size_t i) {
  if (i < s.size()) {
    switch (s[i]) {
      case 'H':
      case 'h': return {16, true};
      case 'O':
      case 'o':
      case 'Q':
      case 'q': return {8, true};
      case 'B':
      case 'b': return {2, true};
      default: break;
    }
  }
  return {8, false};
}

// The radix form that starts at s[i], just after its "&".
double radix_number(const text& s, size_t i) {
  radix_choice radix = choose_radix(s, i);
  if (radix.letter_taken) ++i;

  uint64_t value = 0;
  bool too_large = false;
  size_t digit_count = 0;
  char first_digit = 0;
  for (; i < s.size(); ++i) {
    int d = digit_value(s[i]);
    if (d < 0 || static_cast<unsigned>(d) >= radix.base) break;
    if (digit_count++ == 0) first_digit = s[i];
    uint64_t digit = static_cast<uint64_t>(d);
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / radix.base)
      too_large = true;
    else
      value = value * radix.base + digit;
  }
  if (digit_count == 0 || too_large) return 0;

  bool question_follows = i < s.size() && s[i] == '?';
  bool amp_follows = i < s.size() && s[i] == '&';
  bool two_amps_follow = amp_follows && i + 1 < s.size() && s[i + 1] == '&';
  if (first_digit != '0' && !question_follows) {
    if (value <= 0xFFFF && (value & 0x8000) != 0 && !amp_follows)
      return static_cast<double>(static_cast<int64_t>(value) - 0x10000);
    if (value > 0xFFFF && value <= 0xFFFFFFFF && (value & 0x80000000u) != 0 && !two_amps_follow)
      return static_cast<double>(static_cast<int64_t>(value) - 0x100000000LL);
  }
  return static_cast<double>(value);
}

// The kept digits times ten to the power scale, rounded correctly to double. A result beyond the
// double range is infinity, one below it is 0 (or the nearest subnormal).
double scaled_digits(const text& digits, int64_t scale) {
  return decimal_to_double(digits.c_str(), scale);
}

// ---- Writing -----------------------------------------------------------------------------

// A nonzero value as significant decimal digits d1 d2 ... and P, the value being 0.d1d2... * 10^P.
struct significant_digits {
  text digits;
  int32_t point;
};

// The 18-significant-digit decimal nearest to |value|, cut to `count` digits with the first dropped
// digit rounding half up, trailing zeros removed.
significant_digits rounded_digits(double value, size_t count) {
  char digits[kept_digit_limit];
  const int exponent = decimal_digits_18(value, digits);
  const text all(digits, kept_digit_limit);

  significant_digits result{all.substr(0, count), exponent + 1};
  if (count < all.size() && all[count] >= '5') {
    size_t k = count;
    while (k > 0 && result.digits[k - 1] == '9') result.digits[--k] = '0';
    if (k > 0) {
      ++result.digits[k - 1];
    } else {
      result.digits.insert(result.digits.begin(), '1');
      result.digits.pop_back();
      ++result.point;
    }
  }
  size_t last = result.digits.find_last_not_of('0');
  result.digits.erase(last + 1);
  return result;
}

// The four layouts of the print form, for S digits, point P and at most D digits.
text laid_out(const significant_digits& d, int32_t max_digits) {
  int32_t s = static_cast<int32_t>(d.digits.size());
  int32_t p = d.point;
  if (p >= s && p <= max_digits) return d.digits + text(static_cast<size_t>(p - s), '0');
  if (p >= 1 && p < s)
    return d.digits.substr(0, static_cast<size_t>(p)) + "." +
           d.digits.substr(static_cast<size_t>(p));
  if (p <= 0 && s - p <= max_digits) return "." + text(static_cast<size_t>(-p), '0') + d.digits;

  text result = d.digits.substr(0, 1);
  if (s > 1) result += "." + d.digits.substr(1);
  result += p >= 1 ? "E+" : "E-";
  result += std::to_string(std::abs(static_cast<int64_t>(p) - 1));
  return result;
}

}  // namespace

double text_to_number(const text& s) {
  size_t i = 0;
  while (i < s.size() && is_leading_blank(s[i])) ++i;
  if (i < s.size() && s[i] == '&') return radix_number(s, i + 1);

  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  text kept;
  int64_t point = 0;  // digits before the point, from the first significant one
  bool any_digit = false, seen_point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '.') {
      if (seen_point) break;
      seen_point = true;
      continue;
    }
    if (!is_decimal_digit(c)) break;
    any_digit = true;
    if (kept.empty() && c == '0') {
      if (seen_point) --point;
      continue;
    }
    if (!seen_point) ++point;
    if (kept.size() < kept_digit_limit) kept.push_back(c);
  }
  if (!any_digit) return 0;

  int32_t exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    bool exponent_negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent_negative = s[i++] == '-';
    for (; i < s.size() && is_decimal_digit(s[i]); ++i)
      exponent = std::min(exponent * 10 + (s[i] - '0'), exponent_limit);
    if (exponent_negative) exponent = -exponent;
  }
  if (kept.empty()) return 0;  // only zeros

  int64_t magnitude = point + exponent;
  double value;
  if (magnitude >= magnitude_limit)
    value = out_of_range_value;
  else if (magnitude <= -magnitude_limit)
    value = 0;
  else
    value = scaled_digits(kept, magnitude - static_cast<int64_t>(kept.size()));
  return negative ? -value : value;
}

text number_to_text(double value, int digits) {
  // The layouts are defined for 7 and 15 digits; the 18-digit decimal bounds any other request.
  int32_t max_digits = std::clamp(digits, 1, static_cast<int>(kept_digit_limit));
  text result(1, value < 0 ? '-' : ' ');
  if (std::isnan(value)) return result + "nan ";
  if (std::isinf(value)) return result + "inf ";
  significant_digits d =
      value == 0 ? significant_digits{"0", 1} : rounded_digits(value, static_cast<size_t>(max_digits));
  return result + laid_out(d, max_digits) + " ";
}

text integer_text(int64_t value) { return std::to_string(value); }

text format_number(double value, int digits) {
  text print = number_to_text(value, digits);
  print.pop_back();
  if (print[0] == ' ') print.erase(0, 1);
  return print;
}

double round_half_even(double value) { return std::nearbyint(value); }

int32_t round_to_int32(double value) {
  double rounded = round_half_even(value);
  // NaN fails both comparisons and so also gives INT32_MIN.
  if (rounded >= -2147483648.0 && rounded <= 2147483647.0) return static_cast<int32_t>(rounded);
  return std::numeric_limits<int32_t>::min();
}

int32_t round_to_int32_low_bits(double value) {
  // Through the 64-bit conversion, as the processor stores it: a value beyond the 64-bit range
  // (or NaN) becomes INT64_MIN there, whose low 32 bits are 0.
  uint64_t bits = static_cast<uint64_t>(round_to_int64(value));
  return static_cast<int32_t>(static_cast<uint32_t>(bits & 0xFFFFFFFFu));
}

int64_t round_to_int64(double value) {
  double rounded = round_half_even(value);
  if (rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)
    return static_cast<int64_t>(rounded);
  return std::numeric_limits<int64_t>::min();
}
