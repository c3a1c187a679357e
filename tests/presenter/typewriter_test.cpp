// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/typewriter.hpp"
#include "tests/support/typed_words.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "fake_delay.hpp"
#include "common/console/console.hpp"
#include "fake_console.hpp"

namespace {

// delay_scale is process-wide: every test starts and ends with 0. The floating point runs as the
// programs' start-up leaves it (the test programs' entry runs that start-up).
class Typewriter : public ::testing::Test {
 protected:
  void SetUp() override { delay_scale = 0.0f; }
  void TearDown() override { delay_scale = 0.0f; }
};

float float_of_bits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

struct passes_case {
  float scale;
  int32_t count;
  int32_t passes;
};

TEST_F(Typewriter, BusyDelayPassesAreScaleTimesCountTimesOneAndAQuarterHalvesToEven) {
  const passes_case cases[] = {
      {1.0f, 2, 2},            // 2.5 to even
      {1.0f, 6, 8},            // 7.5 to even
      {1.0f, 100000, 125000},
      {1.0f, 0, 0},
      {0.0f, 100000, 0},
      {0.0f, INT32_MAX, 0},
      {-1.0f, 100000, -125000},  // below 1: no passes
      {1.0f, -3, -4},
      {0.5f, 3, 2},            // 1.875
      {0.1f, 100000, 12500},   // single precision 0.1 widened: 12500.0001...
      {1.0f, INT32_MAX, INT32_MIN},  // outside 32 bits
      {1e9f, 100000, INT32_MIN},
      // Near a half, where rounding after every step in double precision decides (rounding only
      // the exact result, as extended precision would, gives 419484706 and 432451114).
      {float_of_bits(0x3ea63539), 1033771167, 419484707},
      {float_of_bits(0x3ec3261b), 907676251, 432451113},
  };
  for (const passes_case& c : cases) {
    delay_scale = c.scale;
    EXPECT_EQ(busy_delay_passes(c.count), c.passes) << c.scale << " x " << c.count;
  }
}

struct words_case {
  const char* line;
  std::vector<std::pair<text, int32_t>> words;
};

TEST_F(Typewriter, LineIsCutAfterEverySpaceAndHyphen) {
  const words_case cases[] = {
      {"Hello world-wide web", {{"Hello ", 5}, {"world-", 5}, {"wide ", 4}, {"web", 3}}},
      {"a  b", {{"a ", 1}, {" ", 0}, {"b", 1}}},
      {"-x", {{"-", 0}, {"x", 1}}},
      {"end ", {{"end ", 3}, {"", 0}}},
      {" -", {{" ", 0}, {"-", 0}, {"", 0}}},
      {"", {{"", 0}}},
      {"one", {{"one", 3}}},
      {"tab\there", {{"tab\there", 8}}},
  };
  for (const words_case& c : cases) {
    std::vector<std::pair<text, int32_t>> got;
    for (const typed_word& word : typed_words(c.line)) got.emplace_back(word.shown, word.length);
    EXPECT_EQ(got, c.words) << c.line;
  }
}

struct pauses_case {
  const char* line;
  int32_t char_pause;
  std::vector<int32_t> counts;
  std::vector<int32_t> passes;  // with delay_scale 1
};

TEST_F(Typewriter, EveryWordPausesForItsLengthTimesCharPause) {
  const pauses_case cases[] = {
      {"Hello world-wide web", 3, {15, 15, 12, 9}, {19, 19, 15, 11}},  // 5p, 5p, 4p, 3p
      {"a  b", 7, {7, 0, 7}, {9, 0, 9}},       // the empty word between two spaces pauses 0
      {"-x", 2, {0, 2}, {0, 2}},                 // 2.5 to even
      {"end ", 4, {12, 0}, {15, 0}},
      {"", 5, {0}, {0}},
      {"one two", 0, {0, 0}, {0, 0}},
      {"ab", INT32_MAX, {-2}, {-2}},              // the product wraps in 32 bits: no passes
      {"abc", -1, {-3}, {-4}},
  };
  fake_console screen(200, 25);
  scoped_console_device use(screen);
  for (const pauses_case& c : cases) {
    delay_scale = 1.0f;
    fake_delay recorder;
    scoped_install record(delay_seam, recorder);
    EXPECT_EQ(typewriter_line(c.line, c.char_pause), 0);
    EXPECT_EQ(recorder.counts(), c.counts) << c.line << " with " << c.char_pause;
    EXPECT_EQ(recorder.passes(), c.passes) << c.line << " with " << c.char_pause;
  }
}

TEST_F(Typewriter, AfterTheSkipKeyTheRestOfTheLineAsksForNoPause) {
  fake_console screen(80, 25);
  scoped_console_device use(screen);
  delay_scale = 1.0f;
  screen.push_key('x', 0x2D);
  screen.push_key('s', 0x1F);
  fake_delay recorder;
  scoped_install record(delay_seam, recorder);
  EXPECT_EQ(typewriter_line("one two three four", 2), 1);
  EXPECT_EQ(recorder.counts(), (std::vector<int32_t>{6, 6}));
  busy_delay(100000);
  EXPECT_EQ(recorder.calls.back(), (delay_pause{100000, 0}));
}

TEST_F(Typewriter, LineIsShownUnchangedWithOneKeyPollPerWord) {
  fake_console screen(80, 25);
  scoped_console_device use(screen);
  for (char key : {'a', 'b', 'c', 'd', 'e'}) screen.push_key(static_cast<uint8_t>(key), 0x1E);
  EXPECT_EQ(typewriter_line("Hello world-wide web", 1), 0);
  EXPECT_EQ(text_left(screen.row_text(0), 21), "Hello world-wide web ");
  EXPECT_EQ(screen.cursor_at.column, 20);
  // Four words, four polls: one key is left.
  EXPECT_EQ(poll_key(), "e");
  EXPECT_EQ(poll_key(), "");
}

TEST_F(Typewriter, WithPausesEveryWordTakesOneKeyAndTheSkipShowsTheRestAtOnce) {
  fake_console screen(80, 25);
  scoped_console_device use(screen);
  delay_scale = 1e-30f;  // pauses on, though too short to take a pass
  for (char key : {'a', 'b', 'c', 'd', 'e'}) screen.push_key(static_cast<uint8_t>(key), 0x1E);
  EXPECT_EQ(typewriter_line("Hello world-wide web", 3), 0);
  EXPECT_EQ(poll_key(), "e");

  for (char key : {'x', 's', 'y', 'z', 'w'}) screen.push_key(static_cast<uint8_t>(key), 0x1E);
  EXPECT_EQ(typewriter_line("one two three four", 3), 1);
  EXPECT_EQ(delay_scale, 0.0f);
  EXPECT_EQ(text_left(screen.row_text(0), 40), "Hello world-wide webone two three four  ");
  EXPECT_EQ(poll_key(), "w");  // the two words after the skip took y and z
}

// Each word is on the screen before its pause: a busy_delay with passes first shows what the
// console holds; one without passes (delay scale 0) is no pause and shows nothing.
TEST_F(Typewriter, EveryWordIsShownBeforeItsPause) {
  fake_console screen(80, 25);
  scoped_console_device use(screen);
  typewriter_line("no pauses at all", 3);
  busy_delay(100000);
  EXPECT_EQ(screen.flushes, 0);

  delay_scale = 1.0f;
  typewriter_line("Hello world-wide web", 1);
  EXPECT_EQ(screen.flushes, 4);
  EXPECT_EQ(screen.unflushed_steps, 0);
  EXPECT_EQ(text_left(screen.row_text(0), 36), "no pauses at allHello world-wide web");

  busy_delay(0);  // no passes: no pause
  EXPECT_EQ(screen.flushes, 4);
  console_write("x");
  busy_delay(1);
  EXPECT_EQ(screen.flushes, 5);
  EXPECT_EQ(screen.unflushed_steps, 0);
}

TEST_F(Typewriter, EmptyLineWritesNothingAndPollsOnce) {
  fake_console screen(80, 25);
  scoped_console_device use(screen);
  screen.push_key('x', 0x2D);
  screen.push_key('y', 0x15);
  EXPECT_EQ(typewriter_line("", 7), 0);
  EXPECT_EQ(screen.cursor_at.column, 0);
  EXPECT_EQ(poll_key(), "y");
}

TEST_F(Typewriter, LowerCaseSSkipsUpperCaseAndAltSDoNot) {
  fake_console screen(80, 25);
  scoped_console_device use(screen);
  delay_scale = 2.0f;
  screen.push_key('S', 0x1F);              // upper case: consumed, nothing happens
  screen.push_key('s', 0x1F, true);        // with Alt: consumed, nothing happens
  EXPECT_EQ(typewriter_line("a b", 0), 0);
  EXPECT_EQ(delay_scale, 2.0f);
  screen.push_key('s', 0x1F);
  EXPECT_EQ(typewriter_line("one two three", 0), 1);
  EXPECT_EQ(delay_scale, 0.0f);
  EXPECT_EQ(text_left(screen.row_text(0), 16), "a bone two three");
  // The skip stays: later lines report no key of their own.
  EXPECT_EQ(typewriter_line("more", 0), 0);
  EXPECT_EQ(delay_scale, 0.0f);
}

}  // namespace
