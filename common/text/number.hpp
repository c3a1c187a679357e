// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Numbers as text, and the conversions of floating values into integers.
#pragma once

#include <cstdint>

#include "common/text/text.hpp"

// The number at the start of s (decimal with exponent, or the &H / &O / &B radix forms), 0 when
// there is none.
double text_to_number(const text& s);

// The print form: a sign position ("-" or a space), the value with `digits` (7 or 15)
// significant digits in the plain or the exponent layout, and one trailing space.
text number_to_text(double value, int digits);

// A whole number in decimal digits, with a - when negative: integer_text(-12) is "-12".
text integer_text(int64_t value);

// The bare form: the print form (with 15 digits unless told), without its trailing space and
// without the leading space of a value that is not negative.
text format_number(double value, int digits = 15);

// Nearest whole number, halves to the even neighbour (the processor's default rounding).
double round_half_even(double value);

// Rounded half to even into 32 bits; a value outside the 32-bit range gives INT32_MIN,
// as the processor's own conversion does.
int32_t round_to_int32(double value);

// Rounded half to even, keeping the low 32 bits of the rounded whole number.
int32_t round_to_int32_low_bits(double value);

// Rounded half to even into 64 bits; outside the 64-bit range gives INT64_MIN.
int64_t round_to_int64(double value);
