// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/numbers.hpp"

#include <cmath>

#include "common/text/number.hpp"

// Turns doubles into text for report lines: one path puts back the 0 that format_number leaves off
// before a point, the other scales the value to an integer, rounds it once and splits it by
// division.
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
  // The decimals are chosen before rounding, so 9.996 becomes 1000 units and reads 10.00.
  const int64_t units = round_to_int64(value * static_cast<double>(scale));
  text s = integer_text(units / scale);
  if (decimals > 0) {
    // 705 units leave 5, padded to 05 to read 7.05.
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
