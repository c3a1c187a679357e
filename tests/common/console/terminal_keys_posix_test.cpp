// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Terminal input bytes decoded into the key presses the Windows console reports.
#include "common/console/terminal_keys_posix.hpp"

#include <gtest/gtest.h>

namespace {

// Feeds raw terminal bytes to decode_terminal_key and take_cursor_report and compares the results
// with tables. The decoder takes one key from the front and reports in used how many bytes it
// consumed: 0 asks for more bytes, and a count without is_key drops bytes that name no key. Its
// second argument says that nothing more will come, which settles an unfinished sequence.
// take_cursor_report instead cuts a cursor report out of a buffer that it edits in place, leaving
// the keys around it for the decoder.
struct key_case {
  text bytes;
  size_t used;
  bool is_key;
  int character;
  int scan_code;
  bool alt;
};

void expect_key(const key_case& c, const terminal_key& key) {
  EXPECT_EQ(key.used, c.used);
  EXPECT_EQ(key.event.is_key, c.is_key);
  // Where no key results, the table's character, scan code and alt are only fillers.
  if (!c.is_key) return;
  EXPECT_TRUE(key.event.pressed);
  EXPECT_EQ(key.event.character, c.character);
  EXPECT_EQ(key.event.scan_code, c.scan_code);
  EXPECT_EQ(key.event.alt, c.alt);
}

TEST(DecodeTerminalKey, CharactersAndControlBytesCarryTheirKeysScanCode) {
  // Characters typed on one key share its scan code: '1' and '!' both give 0x02, and 's', 'S' and
  // Ctrl+S all give 0x1F. The NUL case is built with text(1, '\0') because the literal "\0" would
  // convert to an empty text.
  const key_case cases[] = {
      {"s", 1, true, 's', 0x1F, false},
      {"S", 1, true, 'S', 0x1F, false},
      {"x", 1, true, 'x', 0x2D, false},
      {"1", 1, true, '1', 0x02, false},
      {"!", 1, true, '!', 0x02, false},
      {" ", 1, true, ' ', 0x39, false},
      {"?", 1, true, '?', 0x35, false},
      {"|", 1, true, '|', 0x2B, false},
      {"~", 1, true, '~', 0x29, false},
      {"\r", 1, true, 0x0D, 0x1C, false},
      {"\t", 1, true, 0x09, 0x0F, false},
      {"\x03", 1, true, 0x03, 0x2E, false},   // Ctrl+C: a key, not a signal
      {"\x13", 1, true, 0x13, 0x1F, false},   // Ctrl+S
      {"\x1a", 1, true, 0x1A, 0x2C, false},   // Ctrl+Z
      {"\x7f", 1, true, 0x08, 0x0E, false},   // Backspace as Windows reports it
      {"\x08", 1, true, 0x08, 0x0E, false},
      {text(1, '\0'), 1, true, 0x00, 0x03, false},
      {"ab", 1, true, 'a', 0x1E, false},      // one key at a time
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    expect_key(c, decode_terminal_key(c.bytes, false));
  }
}

TEST(DecodeTerminalKey, EscapeSequencesGiveKeysWithoutACharacter) {
  // The number after the semicolon carries the modifiers: 3 sets alt, 5 (Ctrl) leaves it false. A
  // complete sequence that names no key is still consumed whole, 5 bytes for ESC [ 9 9 ~, or its
  // tail would come back as typed characters.
  const key_case cases[] = {
      {"\x1b[A", 3, true, 0, 0x48, false},
      {"\x1b[B", 3, true, 0, 0x50, false},
      {"\x1b[C", 3, true, 0, 0x4D, false},
      {"\x1b[D", 3, true, 0, 0x4B, false},
      {"\x1bOA", 3, true, 0, 0x48, false},     // application cursor keys
      {"\x1b[H", 3, true, 0, 0x47, false},
      {"\x1b[F", 3, true, 0, 0x4F, false},
      {"\x1b[1~", 4, true, 0, 0x47, false},
      {"\x1b[2~", 4, true, 0, 0x52, false},
      {"\x1b[3~", 4, true, 0, 0x53, false},
      {"\x1b[4~", 4, true, 0, 0x4F, false},
      {"\x1b[5~", 4, true, 0, 0x49, false},
      {"\x1b[6~", 4, true, 0, 0x51, false},
      {"\x1bOP", 3, true, 0, 0x3B, false},
      {"\x1bOS", 3, true, 0, 0x3E, false},
      {"\x1b[11~", 5, true, 0, 0x3B, false},
      {"\x1b[15~", 5, true, 0, 0x3F, false},
      {"\x1b[17~", 5, true, 0, 0x40, false},
      {"\x1b[21~", 5, true, 0, 0x44, false},
      {"\x1b[23~", 5, true, 0, 0x57, false},
      {"\x1b[24~", 5, true, 0, 0x58, false},
      {"\x1b[[A", 4, true, 0, 0x3B, false},    // the linux console's F1
      {"\x1b[[E", 4, true, 0, 0x3F, false},
      {"\x1b[1;5A", 6, true, 0, 0x48, false},  // Ctrl+Up
      {"\x1b[1;3B", 6, true, 0, 0x50, true},   // Alt+Down
      {"\x1b[3;3~", 6, true, 0, 0x53, true},   // Alt+Del
      {"\x1b[Ax", 3, true, 0, 0x48, false},
      {"\x1b[99~", 5, false, 0, 0, false},     // names no key
      {"\x1b[?1;2c", 7, false, 0, 0, false},   // a terminal report
      {"\x1b[1;1R", 6, false, 0, 0, false},    // a cursor report that came late
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    expect_key(c, decode_terminal_key(c.bytes, false));
  }
}

TEST(DecodeTerminalKey, EscapeThenAKeyIsAltAndALoneEscapeIsTheEscapeKey) {
  // The escape byte adds one to used and sets alt, while the character is kept. "1" is a literal
  // of its own because \x1b1 would be read as a single hex escape.
  const key_case cases[] = {
      {"\x1bx", 2, true, 'x', 0x2D, true},
      {"\x1bX", 2, true, 'X', 0x2D, true},
      {"\x1b" "1", 2, true, '1', 0x02, true},
      {"\x1b\r", 2, true, 0x0D, 0x1C, true},
      {"\x1b\x7f", 2, true, 0x08, 0x0E, true},
      {"\x1b\x1b[A", 1, true, 0x1B, 0x01, false},  // Escape, then the arrow on its own
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    expect_key(c, decode_terminal_key(c.bytes, false));
  }
}

TEST(DecodeTerminalKey, AnUnfinishedSequenceWaitsUnlessNothingMoreComes) {
  struct wait_case {
    text bytes;
    // Its bytes stay empty, as expect_key does not read them.
    key_case final;  // when no more bytes come
  };
  // With nothing to follow, ESC [ and ESC O are taken as Alt with that character. Longer
  // beginnings such as ESC [ 1 ; can no longer be a key and are dropped whole, here 4 bytes.
  const wait_case cases[] = {
      {"\x1b", {"", 1, true, 0x1B, 0x01, false}},
      {"\x1b[", {"", 2, true, '[', 0x1A, true}},
      {"\x1bO", {"", 2, true, 'O', 0x18, true}},
      {"\x1b[1;", {"", 4, false, 0, 0, false}},
      {"\x1b[2", {"", 3, false, 0, 0, false}},
      {"\x1b[[", {"", 3, false, 0, 0, false}},
      {"\xc3", {"", 1, false, 0, 0, false}},
  };
  for (const wait_case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // The same bytes are decoded twice. While more may come, used is 0 and they stay where they
    // are; once nothing more comes, used must be above 0, or a caller could never get past them.
    EXPECT_EQ(decode_terminal_key(c.bytes, false).used, 0u);
    expect_key(c.final, decode_terminal_key(c.bytes, true));
  }
}

TEST(DecodeTerminalKey, UnicodeCharactersBecomeTheirCodePageByte) {
  // Characters outside ASCII carry scan code 0. A whole character missing from the code page uses
  // up all its bytes, 3 for the euro sign, but a lead byte with a wrong follower uses only itself.
  const key_case cases[] = {
      {"\xc3\xa9", 2, true, 0x82, 0, false},       // é
      {"\xc3\xa9z", 2, true, 0x82, 0, false},
      {"\xe2\x96\x91", 3, true, 0xB0, 0, false},   // ░
      {"\xe2\x82\xac", 3, false, 0, 0, false},     // € is not in the code page
      {"\xc3" "a", 1, false, 0, 0, false},         // broken: the a comes next on its own
      {"\x1b\xc3\xa9", 3, true, 0x82, 0, true},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    expect_key(c, decode_terminal_key(c.bytes, false));
  }
}

}  // namespace

namespace {

TEST(TakeCursorReport, FindsTheAnswerAndKeepsTheKeysAroundIt) {
  struct report_case {
    text bytes;
    bool found;
    int column;
    int row;
    text left;
  };
  // The report gives row then column, counted from 1, and the position counts from 0: 24;80
  // becomes column 79, row 23. An unfinished or malformed report stays in the buffer untouched.
  const report_case cases[] = {
      {"\x1b[4;1R", true, 0, 3, ""},
      {"ab\x1b[24;80Rc", true, 79, 23, "abc"},
      {"\x1b[A\x1b[2;5R", true, 4, 1, "\x1b[A"},
      {"\x1b[4;1", false, 0, 0, "\x1b[4;1"},
      {"\x1b[;1R", false, 0, 0, "\x1b[;1R"},
      {"x", false, 0, 0, "x"},
  };
  for (const report_case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    text bytes = c.bytes;
    // Starts at 0, 0, so the cases without a report also show that the position is left alone.
    console_position at{0, 0};
    EXPECT_EQ(take_cursor_report(bytes, at), c.found);
    EXPECT_EQ(at.column, c.column);
    EXPECT_EQ(at.row, c.row);
    EXPECT_EQ(bytes, c.left);
  }
}

}  // namespace
