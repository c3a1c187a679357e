// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The two correctly rounded decimal conversions that the number forms are built on, done by the
// platform's C runtime: glibc's strtod and snprintf on POSIX, MinGW-w64's own __mingw_strtod
// and __mingw_snprintf on Windows (in its static runtime: no DLL import, and not msvcrt's
// conversions, which do not round correctly). Both round to nearest, ties to even.
#pragma once

#include <cstdint>

// The digits of `digits` (decimal digits only, at most 18 of them, not all zeros) as an integer
// times ten to the power `scale`, correctly rounded to a double. A value above the double range
// gives infinity; one below it gives 0 or the nearest subnormal.
double decimal_to_double(const char* digits, int64_t scale);

// A finite nonzero |value| rounded correctly to 18 significant decimal digits: the digits
// d1 ... d18 (d1 not 0) go into `digits`, and the result is the exponent e of
// d1.d2...d18 times ten to the power e.
int decimal_digits_18(double value, char (&digits)[18]);
