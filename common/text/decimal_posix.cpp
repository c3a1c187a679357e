// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The decimal conversions of glibc, which rounds them correctly.
#include "common/text/decimal.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/text/decimal_form.hpp"

double decimal_to_double(const char* digits, int64_t scale) {
  char written[decimal_form_capacity];
  decimal_form_write(written, digits, scale);
  return std::strtod(written, nullptr);
}

int decimal_digits_18(double value, char (&digits)[18]) {
  char written[decimal_form_capacity];
  std::snprintf(written, sizeof written, "%.17e", std::fabs(value));
  return decimal_form_read(written, digits);
}
