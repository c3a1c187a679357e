// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Keys from a terminal's input bytes: the bytes a terminal sends for a key press (a character,
// a control byte, an escape sequence) as the console key press that Windows would report for
// the same key on a US keyboard: the character byte, the scan code, the Alt flag.
#pragma once

#include <cstddef>

#include "common/console/console.hpp"
#include "common/text/text.hpp"

struct terminal_key {
  // Bytes taken from the front of the input; 0 when they begin an escape sequence that is
  // not complete yet (wait for more bytes, or decode again with no_more_bytes).
  size_t used = 0;
  // A key press, or a non-key event (is_key false) for a sequence that names no key.
  console_event event;
};

// Decodes the first key of `bytes` (not empty). With `no_more_bytes`, nothing more is coming
// soon: a lone ESC is then the Escape key, and an unfinished sequence is taken as it stands.
terminal_key decode_terminal_key(const text& bytes, bool no_more_bytes);

// The scan code of the key that gives this character or control byte on a US keyboard
// (0 when none does).
uint16_t scan_code_of_character(uint8_t character);

// Finds the terminal's answer to the cursor position request ESC [ 6 n, ESC [ row ; column R,
// in the bytes read; takes it out and gives the position counted from 0. The other bytes
// (keys typed meanwhile) stay where they were.
bool take_cursor_report(text& bytes, console_position& at);
