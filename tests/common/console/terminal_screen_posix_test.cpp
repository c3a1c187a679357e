// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The terminal model's cells and the escape sequences it sends.
#include "common/console/terminal_screen_posix.hpp"

#include <gtest/gtest.h>

#include "common/text/cp437.hpp"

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
  screen.write_cells({3, 0}, text("a\r\x01"), 0x1E);
  EXPECT_EQ(screen.take_drawing(), "\x1b[1;4H\x1b[0;93;44m" "a" "\xe2\x99\xaa" "\xe2\x98\xba"
                                   "\x1b[2;3H\x1b[0m");
  EXPECT_EQ(screen.cell(4, 0), '\r');
  EXPECT_EQ(screen.attribute_at(4, 0), 0x1E);
  EXPECT_EQ(screen.cell(6, 0), ' ');
  EXPECT_EQ(screen.take_drawing(), "");

  // After set_attribute the terminal keeps those colours for anyone's later text.
  screen.set_attribute(0x1E);
  EXPECT_EQ(screen.take_drawing(), "\x1b[0;93;44m");
  screen.set_attribute(0x1E);
  EXPECT_EQ(screen.take_drawing(), "");
  // At the cursor, in the colours, ending where the model's cursor goes: only the glyphs.
  screen.write_cells({2, 1}, "xy", 0x1E);
  screen.set_cursor({4, 1});
  EXPECT_EQ(screen.take_drawing(), "xy");
  screen.set_cursor({6, 1});
  EXPECT_EQ(screen.take_drawing(), "\x1b[2;7H");
  screen.set_cursor({6, 1});
  EXPECT_EQ(screen.take_drawing(), "");
}

TEST(TerminalScreen, DrawsEveryByteAsItsCodePageGlyph) {
  terminal_screen screen({256, 1}, {0, 0});
  screen.set_attribute(0x07);
  screen.take_drawing();
  text every_byte;
  text glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    every_byte += static_cast<char>(byte);
    glyphs += cp437_glyph(static_cast<uint8_t>(byte));
  }
  screen.write_cells({0, 0}, every_byte, 0x07);
  EXPECT_EQ(screen.take_drawing(), glyphs + "\x1b[1;1H");
}

TEST(TerminalScreen, NeverWritesPastTheRowAndRepositionsAfterTheLastColumn) {
  terminal_screen screen({4, 2}, {0, 0});
  screen.set_attribute(0x07);
  screen.take_drawing();
  screen.write_cells({2, 1}, "abcdef", 0x07);
  EXPECT_EQ(screen.take_drawing(), "\x1b[2;3Hab\x1b[1;1H");
  EXPECT_EQ(screen.cell(3, 1), 'b');
  // The terminal waits to wrap after the last column: the next cells are positioned afresh,
  // also in the row below, and so is the cursor.
  screen.write_cells({0, 0}, "wxyz", 0x07);
  screen.write_cells({0, 1}, "v", 0x07);
  EXPECT_EQ(screen.take_drawing(), "wxyz\x1b[2;1Hv\x1b[1;1H");
  screen.write_cells({0, 0}, "wxyz", 0x07);
  screen.set_cursor({0, 1});
  EXPECT_EQ(screen.take_drawing(), "wxyz\x1b[2;1H");
}

// The freed row gets the fill colours, from the scroll or written out as spaces, and the
// terminal's cursor is then known at the bottom row's left column; the cursor move to the
// bottom row is left out when the terminal's cursor stands on it.
TEST(TerminalScreen, ScrollsWithTheTerminalAndPaintsTheFreedRow) {
  struct scroll_case {
    const char* name;
    void (*before)(terminal_screen& screen);  // drawn with the scroll
    uint8_t fill;
    // The drawing of `before`, the scroll and "x" at the bottom row's left column; F stands
    // for the freed row's fill.
    const char* drawing;
  };
  const scroll_case cases[] = {
      {"cursor on the bottom row", [](terminal_screen& s) { s.write_cells({0, 2}, "ab", 0x1E); },
       0x1E, "\x1b[3;1Hab" "\n\rF" "x"},
      {"cursor after the bottom row's last column",
       [](terminal_screen& s) { s.write_cells({0, 2}, "abcd", 0x1E); }, 0x1E,
       "\x1b[3;1Habcd" "\x1b[3;1H\n\rF" "x"},
      {"cursor on a higher row", [](terminal_screen&) {}, 0x1E, "\x1b[3;1H\n\rF" "x"},
      {"fill colours other than the text's",
       [](terminal_screen& s) { s.write_cells({0, 2}, "ab", 0x1E); }, 0x2F,
       "\x1b[3;1Hab" "\x1b[0;97;42m\n\rF" "\x1b[0;93;44mx"},
  };
  struct fill_case {
    freed_row_fill fill;
    const char* bytes;  // of a freed row of 4 columns
  };
  const fill_case fills[] = {{freed_row_fill::by_the_scroll, ""},
                             {freed_row_fill::spaces, "    \r"}};
  for (const fill_case& f : fills) {
    for (const scroll_case& c : cases) {
      terminal_screen screen({4, 3}, {0, 0}, f.fill);
      screen.set_attribute(0x1E);
      screen.write_cells({0, 0}, "abcd", 0x1E);
      screen.write_cells({0, 1}, "efgh", 0x1E);
      screen.take_drawing();
      c.before(screen);
      screen.scroll_up(c.fill);
      screen.write_cells({0, 2}, "x", 0x1E);
      screen.set_cursor({1, 2});
      text expected = c.drawing;
      expected.replace(expected.find('F'), 1, f.bytes);
      EXPECT_EQ(screen.take_drawing(), expected) << c.name << " / " << f.bytes;
      EXPECT_EQ(screen.cell(0, 0), 'e') << c.name;
      EXPECT_EQ(screen.cell(3, 2), ' ') << c.name;
      EXPECT_EQ(screen.attribute_at(3, 2), c.fill) << c.name;
      EXPECT_EQ(screen.attribute_at(0, 2), 0x1E) << c.name;
    }
  }

  // Two scrolls in one drawing, the second right after the first.
  terminal_screen narrow({1, 2}, {0, 1});
  narrow.set_attribute(0x07);
  narrow.take_drawing();
  narrow.scroll_up(0x07);
  narrow.scroll_up(0x07);
  EXPECT_EQ(narrow.take_drawing(), "\n\r \r\n\r \r");
}

// The scroll alone fills only where the terminal is known to erase in the current background;
// screen (which erases in its own colours by default), unknown terminals and a missing TERM get
// spaces.
TEST(TerminalScreen, LeavesTheFillToTheScrollOnlyOnTerminalsThatEraseInTheCurrentColours) {
  struct term_case {
    const char* term;
    freed_row_fill fill;
  };
  const term_case cases[] = {
      {"xterm", freed_row_fill::by_the_scroll},
      {"xterm-256color", freed_row_fill::by_the_scroll},
      {"tmux-256color", freed_row_fill::by_the_scroll},
      {"linux", freed_row_fill::by_the_scroll},
      {"screen", freed_row_fill::spaces},
      {"screen.xterm-256color", freed_row_fill::spaces},
      {"screen-256color", freed_row_fill::spaces},
      {"vt100", freed_row_fill::spaces},
      {"dumb", freed_row_fill::spaces},
      {"", freed_row_fill::spaces},
      {nullptr, freed_row_fill::spaces},
  };
  for (const term_case& c : cases) {
    EXPECT_EQ(freed_row_fill_for(c.term) == freed_row_fill::spaces, c.fill == freed_row_fill::spaces)
        << (c.term == nullptr ? "(no TERM)" : c.term);
  }
}

// Until the terminal has said where its cursor is, a drawing never places the cursor (colours
// alone go out); once it has, the cursor the terminal shows is not placed again.
TEST(TerminalScreen, PlacesNoCursorBeforeTheTerminalSaidWhereItIs) {
  terminal_screen screen({10, 5}, freed_row_fill::spaces);
  screen.set_attribute(0x1E);
  EXPECT_EQ(screen.take_drawing(), "\x1b[0;93;44m");
  screen.cursor_found({3, 2});
  EXPECT_EQ(screen.cursor().column, 3);
  EXPECT_EQ(screen.cursor().row, 2);
  EXPECT_EQ(screen.take_drawing(), "");
  screen.write_cells({3, 2}, "ab", 0x1E);
  screen.set_cursor({5, 2});
  EXPECT_EQ(screen.drawing_size(), 2u);
  EXPECT_EQ(screen.take_drawing(), "ab");
}

TEST(TerminalScreen, KeepsTheRowsInOrderOverManyScrollsAndAResize) {
  terminal_screen screen({2, 3}, {0, 2});
  for (char row = 'a'; row <= 'g'; ++row) {
    screen.write_cells({0, 2}, text(1, row), 0x07);
    screen.scroll_up(0x07);
  }
  EXPECT_EQ(text({static_cast<char>(screen.cell(0, 0)), static_cast<char>(screen.cell(0, 1)),
                  static_cast<char>(screen.cell(0, 2))}), "fg ");
  screen.resize({3, 2});
  EXPECT_EQ(screen.cell(0, 0), 'f');
  EXPECT_EQ(screen.cell(0, 1), 'g');
  screen.scroll_up(0x1E);
  EXPECT_EQ(screen.cell(0, 0), 'g');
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
