// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The console's cell writing, wrapping, scrolling, colours and key decoding, on the fake device.
#include "common/console/console.hpp"

#include <gtest/gtest.h>

#include "common/time/clock.hpp"
#include "fake_clock.hpp"
#include "fake_console.hpp"
#include "common/seam/seam.hpp"

namespace {

// Each test builds a fake_console of a chosen size, installs it through scoped_console_device and
// calls the free console functions, which take no device argument and work on whichever one is
// installed; the install therefore has to come before the first call. The checks then read the
// fake's cells, cursor and counters. Tests set cursor_at directly to start near an edge. Tables of
// captureless lambdas run one set of checks from several states, on a fresh screen per case unless
// the carry-over between cases is the point. Tests that wait for a key also install a fake clock,
// whose sleeps are recorded and can push events.
text spaces(size_t count) { return text(count, ' '); }

TEST(ConsoleWrite, PutsEveryByteIntoACellUninterpreted) {
  fake_console screen(80, 25);
  scoped_console_device use(screen);
  // CR and LF take a cell each like the letters, so five bytes leave the cursor at column 5 of the
  // same row, with 80 - 5 = 75 blanks after them.
  console_write(text("ab\r\nc"));
  EXPECT_EQ(screen.row_text(0), text("ab\r\nc") + spaces(75));
  EXPECT_EQ(screen.row_text(1), spaces(80));
  EXPECT_EQ(screen.cursor_at.column, 5);
  EXPECT_EQ(screen.cursor_at.row, 0);

  // Given as a list of chars because a string literal would end at its first byte, the NUL.
  const text all_low_bytes = {'\0', '\a', '\b', '\t', '\x1a', '\x1b', '\x7f', '\xff'};
  console_write(all_low_bytes);
  EXPECT_EQ(screen.row_text(0).substr(5, 8), all_low_bytes);
  // Column 12 holds the last of the eight bytes (5 + 8 - 1); 7 is the colour in force before any
  // console_colour call.
  EXPECT_EQ(screen.attribute_at(12, 0), 7);
  EXPECT_EQ(screen.scrolls, 0);
}

TEST(ConsoleWrite, WrapsToTheNextRowAndStartsAtTheCursor) {
  fake_console screen(10, 5);
  scoped_console_device use(screen);
  screen.cursor_at = {7, 1};
  // From column 7 of a 10-column row three bytes fit; the other five open row 2 and leave the
  // cursor at column 5.
  console_write("abcdefgh");
  EXPECT_EQ(screen.row_text(1), "       abc");
  EXPECT_EQ(screen.row_text(2), "defgh     ");
  EXPECT_EQ(screen.cursor_at.column, 5);
  EXPECT_EQ(screen.cursor_at.row, 2);
}

TEST(ConsoleWrite, AFullRowThenNewlineLeavesOneEmptyRow) {
  fake_console screen(80, 25);
  scoped_console_device use(screen);
  console_write(text(80, 'x'));
  // Above the last row the wrap happens as soon as the row is full, so the newline below starts
  // from row 1 and leaves that row empty.
  EXPECT_EQ(screen.cursor_at.column, 0);
  EXPECT_EQ(screen.cursor_at.row, 1);
  console_newline();
  console_write("y");
  EXPECT_EQ(screen.row_text(0), text(80, 'x'));
  EXPECT_EQ(screen.row_text(1), spaces(80));
  EXPECT_EQ(screen.row_text(2), "y" + spaces(79));
}

// On the last row a full row does not scroll at once: the next byte, or a new line, does.
TEST(ConsoleWrite, FillingTheLastRowSetsThePendingScroll) {
  struct row_case {
    const char* name;
    void (*after)();
    // A newline after the full row costs two scrolls, the pending one and its own. The digits then
    // stand on row 2, which is why both the last row and the row above it are blank.
    int scrolls;
    text last_row;
    text row_above;
    // While the scroll is pending the cursor already reads column 0 of the last row, although that
    // row still shows its full text.
    console_position cursor;
  };
  const row_case cases[] = {
      {"nothing more", [] {}, 0, "0123456789", "          ", {0, 4}},
      {"one more byte", [] { console_write("z"); }, 1, "z         ", "0123456789", {1, 4}},
      {"new line", [] { console_newline(); }, 2, "          ", "          ", {0, 4}},
      {"new line then byte", [] { console_newline(); console_write("z"); }, 2, "z         ",
       "          ", {1, 4}},
      {"empty write keeps it pending", [] { console_write(""); }, 0, "0123456789", "          ",
       {0, 4}},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_console screen(10, 5);
    // Installing the device starts the console, and a start drops a pending scroll, so no case
    // inherits one from the case before.
    scoped_console_device use(screen);
    screen.cursor_at = {0, 4};
    console_write("0123456789");
    c.after();
    EXPECT_EQ(screen.scrolls, c.scrolls);
    EXPECT_EQ(screen.row_text(4), c.last_row);
    EXPECT_EQ(screen.row_text(3), c.row_above);
    EXPECT_EQ(screen.cursor_at.column, c.cursor.column);
    EXPECT_EQ(screen.cursor_at.row, c.cursor.row);
  }
}

TEST(ConsoleWrite, ALongTextOnTheLastRowScrollsOncePerRowItStarts) {
  fake_console screen(4, 3);
  scoped_console_device use(screen);
  screen.cursor_at = {2, 2};
  console_write("abcdefghij");  // 2 + 4 + 4 bytes: ends exactly at a row's end
  // One scroll comes before "cdef" and one before "ghij"; the scroll owed for the row that "ghij"
  // fills waits for the "k" below.
  EXPECT_EQ(screen.scrolls, 2);
  EXPECT_EQ(screen.row_text(0), "  ab");
  EXPECT_EQ(screen.row_text(1), "cdef");
  EXPECT_EQ(screen.row_text(2), "ghij");
  EXPECT_EQ(screen.cursor_at.column, 0);
  EXPECT_EQ(screen.cursor_at.row, 2);
  console_write("k");
  EXPECT_EQ(screen.scrolls, 3);
  EXPECT_EQ(screen.row_text(1), "ghij");
  EXPECT_EQ(screen.row_text(2), "k   ");
}

TEST(ConsoleNewline, MovesDownOrScrollsOnTheLastRowInTheCurrentColours) {
  fake_console screen(10, 3);
  scoped_console_device use(screen);
  // Filled with a visible character so that a row blanked by the scroll can be told from rows that
  // only moved up.
  screen.fill('#', 0x07);
  screen.cursor_at = {4, 0};
  console_newline();
  EXPECT_EQ(screen.cursor_at.column, 0);
  EXPECT_EQ(screen.cursor_at.row, 1);
  EXPECT_EQ(screen.scrolls, 0);

  // Foreground 14 on background 1 makes the attribute 1 * 16 + 14 = 0x1E. The row freed by the
  // scroll must take it from end to end, while the rows moved up keep 0x07.
  console_colour(14, 1);
  screen.cursor_at = {6, 2};
  console_newline();
  EXPECT_EQ(screen.scrolls, 1);
  EXPECT_EQ(screen.cursor_at.column, 0);
  EXPECT_EQ(screen.cursor_at.row, 2);
  EXPECT_EQ(screen.row_text(1), text(10, '#'));
  EXPECT_EQ(screen.row_text(2), spaces(10));
  EXPECT_EQ(screen.attribute_at(0, 2), 0x1E);
  EXPECT_EQ(screen.attribute_at(9, 2), 0x1E);
  EXPECT_EQ(screen.attribute_at(0, 1), 0x07);
}

// Every operation ends by telling the device so (show), on every path: a device that holds its
// drawing decides there whether to write it out.
TEST(ConsoleOperations, EachEndsWithItsDrawingShown) {
  struct operation_case {
    const char* name;
    console_position cursor;
    void (*operation)();
  };
  // The scrolling write splits its 25 bytes into 2 + 10 + 10 + 3 from column 8 of the last row, so
  // it scrolls three times within one call.
  const operation_case cases[] = {
      {"write in a row", {0, 0}, [] { console_write("abc"); }},
      {"write that wraps", {8, 0}, [] { console_write("abcdef"); }},
      {"write that scrolls", {8, 2}, [] { console_write(text(25, 'x')); }},
      {"write that fills the last row", {6, 2}, [] { console_write("abcd"); }},
      {"newline in the middle", {3, 1}, [] { console_newline(); }},
      {"newline on the last row", {3, 2}, [] { console_newline(); }},
      {"newline after a full last row", {6, 2}, [] { console_write("abcd"); console_newline(); }},
      {"colour", {0, 0}, [] { console_colour(14, 1); }},
  };
  for (const operation_case& c : cases) {
    fake_console screen(10, 3);
    scoped_console_device use(screen);
    screen.cursor_at = c.cursor;
    c.operation();
    // Guards the next check: an operation that never reached the device would also leave no
    // unshown steps.
    EXPECT_GT(screen.steps, 0) << c.name;
    EXPECT_EQ(screen.unshown_steps, 0) << c.name;
  }
}

TEST(ConsoleColour, SetsTheAttributeAndKeepsAColourOutOfRange) {
  struct colour_case {
    int foreground;
    int background;
    // Background * 16 + foreground, each half judged on its own: {16, 2} keeps foreground 14 but
    // takes background 2, giving 0x2E.
    uint8_t attribute;
  };
  // Each case follows the one before: an out-of-range value keeps the colour of the last call.
  const colour_case cases[] = {
      {14, 1, 0x1E}, {16, 2, 0x2E}, {-1, -1, 0x2E}, {0, 15, 0xF0}, {15, 16, 0xFF}, {7, 0, 0x07},
  };
  // One screen serves all the cases, since a fresh one would lose the colour that an out-of-range
  // value has to keep.
  fake_console screen(10, 3);
  scoped_console_device use(screen);
  for (const colour_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.foreground << " on " << c.background);
    console_colour(c.foreground, c.background);
    EXPECT_EQ(screen.current_attribute, c.attribute);
    console_write("q");
    // The cell just written is left of the cursor; six single bytes never reach the end of a
    // 10-column row, so the column cannot have wrapped to 0.
    EXPECT_EQ(screen.attribute_at(screen.cursor_at.column - 1, 0), c.attribute);
  }
}

TEST(ConsoleStart, GivesSevenOnZeroAndClearsThePendingScroll) {
  fake_console screen(4, 2);
  scoped_console_device use(screen);
  // Installing the device has already started it once, before any explicit console_start.
  EXPECT_EQ(screen.starts, 1);
  console_colour(14, 1);
  screen.cursor_at = {0, 1};
  // Four bytes fill the 4-column last row and leave a scroll pending. Without the restart, "e"
  // would scroll first and be drawn in 0x1E.
  console_write("abcd");
  console_start();
  console_write("e");
  EXPECT_EQ(screen.scrolls, 0);
  EXPECT_EQ(screen.attribute_at(0, 1), 0x07);
  console_stop();
  EXPECT_EQ(screen.stops, 1);
}

TEST(CursorRow, CountsFromOneModulo256) {
  struct row_case {
    int rows;
    int cursor_row_index;
    int expected;
  };
  // The wrap acts on the index before 1 is added: 255 gives 256 rather than 0, and 299 gives 299 -
  // 256 + 1 = 44.
  const row_case cases[] = {{25, 0, 1}, {25, 24, 25}, {300, 255, 256}, {300, 256, 1}, {300, 299, 44}};
  for (const row_case& c : cases) {
    fake_console screen(80, c.rows);
    scoped_console_device use(screen);
    screen.cursor_at = {3, c.cursor_row_index};
    EXPECT_EQ(cursor_row(), c.expected) << "row index " << c.cursor_row_index;
  }
}

TEST(NoConsole, OperationsDoNothingAndWaitKeyReturnsAtOnce) {
  fake_console screen(10, 3);
  scoped_console_device use(screen);
  screen.present_switch = false;
  screen.cursor_at = {0, 2};
  // A key is waiting, so the empty results below show that the queue is not consulted, rather than
  // that it was empty.
  screen.push_key('s', 0x1F);
  fake_clock clock;
  scoped_install use_clock(clock_seam, clock);
  console_colour(14, 1);
  console_write("abc");
  console_newline();
  EXPECT_EQ(screen.row_text(2), spaces(10));
  EXPECT_EQ(screen.attribute_sets, 0);
  EXPECT_EQ(screen.scrolls, 0);
  // The fake's cursor stands on row index 2, which would read as 3; without a console the answer
  // is 1.
  EXPECT_EQ(cursor_row(), 1);
  EXPECT_EQ(poll_key(), "");
  EXPECT_EQ(wait_key(), "");
  EXPECT_TRUE(clock.sleeps.empty());
}

// Builds keys that contain a zero byte, which a string literal would cut short: a key without a
// character is reported as 0 followed by its scan code.
text bytes(std::initializer_list<int> codes) {
  text result;
  for (int code : codes) result += static_cast<char>(code);
  return result;
}

TEST(PollKey, DecodesTheOldestKeyPress) {
  struct key_case {
    const char* name;
    void (*script)(fake_console&);
    text key;
    // Events skipped on the way to the key are consumed with it, later ones stay: "Shift then S"
    // takes two of its three events and leaves the release.
    size_t events_left;
  };
  const key_case cases[] = {
      {"nothing waiting", [](fake_console&) {}, "", 0},
      {"character", [](fake_console& s) { s.push_key('s', 0x1F); }, "s", 0},
      {"Shift alone", [](fake_console& s) {
         s.push_key(0, 0x2A);
         s.push_release(0, 0x2A);
       }, "", 0},
      {"Shift then S", [](fake_console& s) {
         s.push_key(0, 0x2A);
         s.push_key('S', 0x1F);
         s.push_release('S', 0x1F);
       }, "S", 1},
      {"every modifier skipped", [](fake_console& s) {
         for (int scan : {0x1D, 0x2A, 0x36, 0x38, 0x3A, 0x45, 0x46}) s.push_key(0, static_cast<uint16_t>(scan));
         s.push_key(0, 0x3B);
       }, bytes({0, 0x3B}), 0},
      {"arrow up", [](fake_console& s) { s.push_key(0, 0x48); }, bytes({0, 0x48}), 0},
      {"Alt+X", [](fake_console& s) {
         // Alt itself is skipped as a modifier. On the next press the alt flag makes the character
         // give way to the scan code, so 'x' is reported as 0, 0x2D.
         s.push_key(0, 0x38, true);
         s.push_key('x', 0x2D, true);
       }, bytes({0, 0x2D}), 0},
      {"releases and mouse events skipped", [](fake_console& s) {
         s.push_release('a', 0x1E);
         s.push_non_key_event();
         s.push_release(0, 0x48);
         s.push_key('b', 0x30);
       }, "b", 0},
      {"scan code low 8 bits", [](fake_console& s) { s.push_key(0, 0x1E0); }, bytes({0, 0xE0}), 0},
      {"Ctrl+C is a key", [](fake_console& s) { s.push_key(3, 0x2E); }, bytes({3}), 0},
      {"only the oldest key", [](fake_console& s) {
         s.push_key('1', 0x02);
         s.push_key('2', 0x03);
       }, "1", 1},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_console screen(10, 3);
    scoped_console_device use(screen);
    c.script(screen);
    EXPECT_EQ(poll_key(), c.key);
    EXPECT_EQ(screen.events_waiting(), c.events_left);
  }
}

TEST(WaitKey, SleepsOneMillisecondBeforeEachPoll) {
  fake_console screen(10, 3);
  scoped_console_device use(screen);
  fake_clock clock;
  scoped_install use_clock(clock_seam, clock);
  // The sleep in progress is already counted when this runs, so 'q' arrives during the fourth
  // sleep and the poll right after it finds it. The non-key event of the second sleep must not end
  // the wait.
  clock.on_sleep = [&](uint32_t) {
    if (clock.sleeps.size() == 2) screen.push_non_key_event();
    if (clock.sleeps.size() == 4) screen.push_key('q', 0x10);
  };
  EXPECT_EQ(wait_key(), "q");
  EXPECT_EQ(clock.sleeps, (std::vector<uint32_t>{1, 1, 1, 1}));

  // A key already waiting still comes after one pause.
  screen.push_key('w', 0x11);
  EXPECT_EQ(wait_key(), "w");
  EXPECT_EQ(clock.sleeps.size(), 5u);
}

// What the console drew and the device holds is on the screen before the wait begins; the
// operations themselves leave it to the device (the POSIX terminal holds it).
TEST(WaitKey, ShowsEverythingDrawnBeforeItWaits) {
  fake_console screen(10, 3);
  scoped_console_device use(screen);
  fake_clock clock;
  scoped_install use_clock(clock_seam, clock);
  console_colour(14, 1);
  console_write("abc");
  console_newline();
  EXPECT_EQ(poll_key(), "");
  // Neither drawing nor poll_key flushes; only a wait or console_before_pause does.
  EXPECT_EQ(screen.flushes, 0);
  // Pushed before the wait because this clock has no on_sleep to deliver a key later, and wait_key
  // would go on polling.
  screen.push_key('q', 0x10);
  EXPECT_EQ(wait_key(), "q");
  EXPECT_EQ(screen.flushes, 1);
  // The flush has to come before the wait looks for a key; one made only after the key arrived
  // would still count as one flush above.
  EXPECT_EQ(screen.unflushed_at_peek, 0);

  console_before_pause();
  EXPECT_EQ(screen.flushes, 2);
  // Without a console nothing is asked of the device.
  screen.present_switch = false;
  console_before_pause();
  EXPECT_EQ(wait_key(), "");
  EXPECT_EQ(screen.flushes, 2);
}

}  // namespace
