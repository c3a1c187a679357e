// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The decimal conversions of MinGW-w64's own runtime (gdtoa), which rounds them correctly; they
// are linked statically, so the programs import nothing for them. msvcrt's strtod and printf are
// not used: they do not round correctly.
#include "common/text/decimal.hpp"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "common/text/decimal_form.hpp"

double decimal_to_double(const char* digits, int64_t scale) {
  char written[decimal_form_capacity];
  decimal_form_write(written, digits, scale);
  return __mingw_strtod(written, nullptr);
}

int decimal_digits_18(double value, char (&digits)[18]) {
  char written[decimal_form_capacity];
  __mingw_snprintf(written, sizeof written, "%.17e", fabs(value));
  return decimal_form_read(written, digits);
}
