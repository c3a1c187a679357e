// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Code page 437, the console's character set: a glyph for every byte value.
#pragma once

#include <cstdint>

// The glyph of a byte as UTF-8: the control bytes as the code page's pictures (0x01 smiling
// face, 0x0D note, ...), 0x7F the house, 0x80 to 0xFF accented letters, box parts and symbols.
const char* cp437_glyph(uint8_t byte);

// The byte 0x20 to 0x7E or 0x80 to 0xFF whose glyph is the given Unicode character, or -1.
int cp437_byte_of(uint32_t code_point);
