// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The typewriter: a line shown word by word, each word with the separator after it, then a
// pause that grows with the word's length, then one look at the keyboard for the skip key "s".
#pragma once

#include <cstdint>

#include "common/text/text.hpp"

// Scales every pause; 0 (the start value, and after the skip key) means no pauses at all.
extern float delay_scale;

// The passes of a pause of count with the scale: scale / 8 * count * 10, rounded half to even
// into 32 bits; a value outside the 32-bit range gives INT32_MIN, so no passes.
int32_t busy_delay_passes_with(float scale, int32_t count);
// The passes of busy_delay(count), with delay_scale as it is now.
int32_t busy_delay_passes(int32_t count);
// Pauses by running busy_delay_passes(count) steps of an empty loop (through the delay device,
// delay.hpp): no clock, no sleep.
void busy_delay(int32_t count);

// The pause count after a word: its length times char_pause, wrapping in 32 bits.
int32_t word_pause_count(int32_t word_length, int32_t char_pause);

// One piece of a typed line: the word with the separator that follows it, and the word's length.
struct typed_word {
  text shown;
  int32_t length;
};
// The piece of the line after position `previous` (0 at the line's start). `previous` moves to
// the separator that ends the piece, or to 0 when the piece was the line's last.
typed_word next_typed_word(const text& line, int32_t& previous);

// Shows the line without a line end; 1 when the skip key was seen during it (delay_scale is
// then 0 for the rest of the run), else 0.
int32_t typewriter_line(const text& line, int32_t char_pause);
// The char_pause of job file line 1: its number rounded half to even, the low 32 bits.
int32_t char_pause_of(const text& line);
// The delay scale of job file line 2: its number in single precision.
float delay_scale_of(const text& line);
