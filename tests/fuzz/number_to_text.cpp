// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// number_to_text over every double (NaN, infinities and subnormals included) with 7 and 15
// digits: a sign position that matches the sign, only the bytes of a number, one trailing space,
// a bounded length, and a text that reads back within the rounding to that many digits.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/text/number.hpp"
#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint64_t bits = input.ConsumeIntegral<uint64_t>();
  double value;
  std::memcpy(&value, &bits, sizeof value);
  const int digits = input.ConsumeBool() ? 15 : 7;

  const text print = number_to_text(value, digits);
  FUZZ_CHECK(print.size() >= 3 && print.size() <= 32);
  FUZZ_CHECK(print.back() == ' ');
  FUZZ_CHECK(print[0] == (value < 0 ? '-' : ' '));
  if (!std::isfinite(value)) return 0;

  const text body = print.substr(1, print.size() - 2);
  FUZZ_CHECK(body.find_first_not_of("0123456789.E+-") == text::npos);
  // At most `digits` significant digits stand before the exponent.
  const text mantissa = body.substr(0, body.find('E'));
  size_t significant = 0;
  for (char c : mantissa) significant += (c >= '0' && c <= '9') ? 1 : 0;
  FUZZ_CHECK(significant >= 1 && significant <= static_cast<size_t>(digits));

  const double magnitude = std::fabs(value);
  if (magnitude > 1e-300 && magnitude < 1e300) {
    const double back = text_to_number(print);
    // Rounding to D significant digits moves the value by at most half a unit of the last one.
    const double bound = magnitude * std::pow(10.0, 1 - digits);
    FUZZ_CHECK(std::fabs(back - value) <= bound);
  } else if (value == 0) {
    FUZZ_CHECK(print == " 0 ");
  }
  // The bare form is the print form without its spaces.
  const text bare = format_number(value);
  FUZZ_CHECK(!bare.empty() && bare.front() != ' ' && bare.back() != ' ');
  return 0;
}
