// The terminal model's cells and the escape sequences it sends.
#include "common/terminal_screen.hpp"

#include <gtest/gtest.h>

#include "common/cp437.hpp"

namespace {

TEST(SgrOfAttribute, MapsWindowsColourBitsToAnsiColours) {
  struct sgr_case {
    uint8_t attribute;
    const char* sequence;
  };
  const sgr_case cases[] = {
      {0x07, "\x1b[0;37;40m"},  // grey on black
      {0x1E, "\x1b[0;93;44m"},  // yellow on blue
      {0x01, "\x1b[0;34;40m"},  // blue
      {0x04, "\x1b[0;31;40m"},  // red
      {0x06, "\x1b[0;33;40m"},  // brown (dark yellow)
      {0x03, "\x1b[0;36;40m"},  // cyan
      {0x05, "\x1b[0;35;40m"},  // magenta
      {0x0F, "\x1b[0;97;40m"},  // white
      {0x08, "\x1b[0;90;40m"},  // dark grey
      {0x4A, "\x1b[0;92;41m"},  // bright green on red
      {0xC0, "\x1b[0;30;101m"}, // black on bright red
      {0xF0, "\x1b[0;30;107m"},
  };
  for (const sgr_case& c : cases) {
    EXPECT_EQ(sgr_of_attribute(c.attribute), c.sequence) << int(c.attribute);
  }
}

TEST(TerminalScreen, WritesGlyphsAtThePositionAndComesBackToTheCursor) {
  terminal_screen screen({10, 3}, {2, 1});
  const text out = screen.write_cells({3, 0}, text("a\r\x01"), 0x1E);
  EXPECT_EQ(out, "\x1b[1;4H\x1b[0;93;44m" "a" "\xe2\x99\xaa" "\xe2\x98\xba"
                 "\x1b[2;3H\x1b[0m");
  EXPECT_EQ(screen.cell(4, 0), '\r');
  EXPECT_EQ(screen.attribute_at(4, 0), 0x1E);
  EXPECT_EQ(screen.cell(6, 0), ' ');

  // After set_attribute the terminal keeps those colours for anyone's later text.
  EXPECT_EQ(screen.set_attribute(0x1E), "\x1b[0;93;44m");
  EXPECT_EQ(screen.set_attribute(0x1E), "");
  // At the cursor, in the colours: only the glyphs, then back to the model's cursor.
  EXPECT_EQ(screen.write_cells({2, 1}, "xy", 0x1E), "xy\x1b[2;3H");
  EXPECT_EQ(screen.set_cursor({4, 1}), "\x1b[2;5H");
  EXPECT_EQ(screen.set_cursor({4, 1}), "");
}

TEST(TerminalScreen, NeverWritesPastTheRowAndRepositionsAfterTheLastColumn) {
  terminal_screen screen({4, 2}, {0, 0});
  screen.set_attribute(0x07);
  const text out = screen.write_cells({2, 1}, "abcdef", 0x07);
  EXPECT_EQ(out, "\x1b[2;3Hab\x1b[1;1H");
  EXPECT_EQ(screen.cell(3, 1), 'b');
  // The terminal waits to wrap after the last column: the next write positions afresh.
  EXPECT_EQ(screen.write_cells({0, 0}, "z", 0x07), "z\x1b[1;1H");
}

TEST(TerminalScreen, ScrollsWithTheTerminalAndPaintsTheFreedRow) {
  terminal_screen screen({3, 2}, {0, 0});
  screen.set_attribute(0x1E);
  screen.write_cells({0, 0}, "abc", 0x1E);
  screen.write_cells({0, 1}, "def", 0x1E);
  screen.set_cursor({0, 1});
  const text out = screen.scroll_up(0x1E);
  EXPECT_EQ(out, "\n\x1b[2;1H   \x1b[2;1H");
  EXPECT_EQ(screen.cell(0, 0), 'd');
  EXPECT_EQ(screen.cell(2, 1), ' ');
  EXPECT_EQ(screen.attribute_at(2, 1), 0x1E);
}

TEST(TerminalScreen, KeepsCellsAndCursorInsideWhenResized) {
  terminal_screen screen({4, 3}, {3, 2});
  screen.write_cells({0, 0}, "wxyz", 0x07);
  screen.resize({2, 2});
  EXPECT_EQ(screen.size().columns, 2);
  EXPECT_EQ(screen.cursor().column, 1);
  EXPECT_EQ(screen.cursor().row, 1);
  EXPECT_EQ(screen.cell(1, 0), 'x');
  screen.resize({5, 3});
  EXPECT_EQ(screen.cell(1, 0), 'x');
  EXPECT_EQ(screen.cell(4, 2), ' ');
}

TEST(Cp437, EveryByteHasOneGlyphAndHighGlyphsMapBack) {
  EXPECT_STREQ(cp437_glyph(0x01), "\xe2\x98\xba");  // ☺
  EXPECT_STREQ(cp437_glyph(0x0D), "\xe2\x99\xaa");  // ♪
  EXPECT_STREQ(cp437_glyph(0x1B), "\xe2\x86\x90");  // ←
  EXPECT_STREQ(cp437_glyph('A'), "A");
  EXPECT_STREQ(cp437_glyph(0x7F), "\xe2\x8c\x82");  // ⌂
  EXPECT_STREQ(cp437_glyph(0x81), "\xc3\xbc");      // ü
  EXPECT_STREQ(cp437_glyph(0xDB), "\xe2\x96\x88");  // █
  EXPECT_STREQ(cp437_glyph(0xE1), "\xc3\x9f");      // ß
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const auto* p = reinterpret_cast<const unsigned char*>(cp437_glyph(static_cast<uint8_t>(byte)));
    uint32_t code_point = p[0] < 0xE0 ? (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu)
                                      : (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    EXPECT_EQ(cp437_byte_of(code_point), byte);
  }
  EXPECT_EQ(cp437_byte_of('q'), 'q');
  EXPECT_EQ(cp437_byte_of(0x20AC), -1);
}

}  // namespace
