// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// How jobcheck's lines show numbers and times for a reader.
#pragma once

#include "common/text/text.hpp"

// A number in the bare form (format_number) with `digits` significant digits, and with a 0
// before a leading point, for a reader: 0.5, -0.25, 3, 1E+7.
text plain_number(double value, int digits);
// A time for a reader, in ms below a second and in s from there: 2 decimals below 10, 1 below
// 100, none above; "less than 0.01 ms" for what would round to 0.00.
text duration_text(double ms);
