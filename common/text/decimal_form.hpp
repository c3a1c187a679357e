// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The texts that both platforms' conversions take and give, written and read without the C
// runtime's locale: "DIGITSeSCALE" in, "d.ddddddddddddddddde+XX" (the C locale's form) out.
#pragma once

#include <cstddef>
#include <cstdint>

// 18 digits, "e", a sign and 19 digits of the scale, the terminator; and room to spare.
constexpr size_t decimal_form_capacity = 48;

// digits (at most 18) followed by "e" and the scale in decimal, zero-terminated.
inline void decimal_form_write(char (&out)[decimal_form_capacity], const char* digits,
                               int64_t scale) {
  size_t n = 0;
  for (; digits[n] != 0 && n < 18; ++n) out[n] = digits[n];
  out[n++] = 'e';
  if (scale < 0) out[n++] = '-';
  uint64_t magnitude = scale < 0 ? 0 - static_cast<uint64_t>(scale) : static_cast<uint64_t>(scale);
  char reversed[20];
  size_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) out[n++] = reversed[--count];
  out[n] = 0;
}

// The 18 digits of "d.ddddddddddddddddde[+-]XX" (the byte after d1 is the point, whatever the
// locale writes there), and the exponent.
inline int decimal_form_read(const char* written, char (&digits)[18]) {
  digits[0] = written[0];
  for (size_t i = 1; i < 18; ++i) digits[i] = written[i + 1];
  const char* p = written + 19;  // after the 18 digits and the point: the "e"
  ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int exponent = 0;
  for (; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
  return negative ? -exponent : exponent;
}
