// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Texts: byte strings with an explicit length. Zero bytes are allowed, no character set is
// implied, positions count from 1 and 0 means "not found". Positions and counts are signed
// 32-bit values; where a count is compared unsigned, a negative count acts as a very large one.
//
// std::string is the text: it is a value, copied on assignment, and its comparison operators
// compare bytes as unsigned numbers, the shorter text being smaller when one is a prefix.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

using text = std::string;

// Position of the first occurrence of pattern in s at or after start, or 0.
int32_t text_find(int32_t start, const text& s, const text& pattern);
// True when pattern occurs anywhere in s.
bool text_contains(const text& s, const text& pattern);
// Position of the first byte of s at or after start that is any byte of set, or 0.
int32_t text_find_any(int32_t start, const text& s, const text& set);

text text_left(const text& s, int32_t n);             // first n bytes (n unsigned)
text text_right(const text& s, int32_t n);            // last n bytes (n unsigned)
text text_mid(const text& s, int32_t start);          // from start to the end
text text_mid(const text& s, int32_t start, int32_t n);  // at most n bytes from start (n unsigned)

text text_lower(const text& s);  // A-Z and seven code-page 437 capitals folded, nothing else
text text_trim(const text& s);   // without leading and trailing 0x20 bytes (0x20 only)

// The bytes given, the low 8 bits of each, in order: char_text({13, 10}) is CR LF.
text char_text(std::initializer_list<int> codes);

// A zero-terminated string for a platform call: the empty text is a null pointer.
const char* text_c_str_or_null(const text& s);

// What a fixed buffer of the given capacity holds after s is stored into it and read back:
// the first min(length, capacity) bytes, up to the first zero byte among them.
text fixed_text(const text& s, int32_t capacity);
