// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// text_to_number over arbitrary bytes (no crash, never NaN), and the round trip of whole
// numbers through their bare form: text_to_number(format_number(n)) == n for |n| < 10^15, the
// whole numbers that 15 significant digits write without the exponent form.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>

#include "common/text/number.hpp"
#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int64_t limit = 999999999999999;  // 10^15 - 1
  const int64_t whole = input.ConsumeIntegralInRange<int64_t>(-limit, limit);
  const double n = static_cast<double>(whole);
  const text bare = format_number(n);
  FUZZ_CHECK(bare.find_first_not_of("-0123456789") == text::npos);
  FUZZ_CHECK(text_to_number(bare) == n);
  // The print form reads back the same, sign position and trailing space included.
  FUZZ_CHECK(text_to_number(number_to_text(n, 15)) == n);

  const text bytes = input.ConsumeRemainingBytesAsString();
  const double value = text_to_number(bytes);
  FUZZ_CHECK(!std::isnan(value));
  return 0;
}
