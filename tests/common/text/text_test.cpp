// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/text/text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace std::string_literals;

// Tables of inputs and expected results for the byte-string helpers: finding, cutting,
// lower-casing, trimming, comparing and filling a fixed capacity. Most tests loop over their table
// and name the failing case in the message. Positions count from 1, and 0 means not found. Zero
// bytes inside a text are ordinary content, so rows that hold one use the s suffix; a plain
// literal would be cut at the first zero.
struct find_case {
  int32_t start;
  text s;
  text pattern;
  int32_t expected;
};

TEST(TextFind, FindsPatternsAtOrAfterStart) {
  // An empty pattern is found at start itself while start lies inside the text: start 3 in "abc"
  // gives 3, start 4 gives 0. The result counts from the beginning of the text, not from start, so
  // start 2 in "abcabc" gives 4.
  const std::vector<find_case> cases = {
      {1, "", "", 0},
      {1, "", "a", 0},
      {3, "abc", "", 3},
      {4, "abc", "", 0},
      {0, "abc", "a", 0},
      {-1, "abc", "a", 0},
      {1, "abc", "C", 0},
      {1, "abc", "c", 3},
      {2, "abcabc", "abc", 4},
      {4, "abcabc", "abc", 4},
      {5, "abcabc", "abc", 0},
      {1, "ab", "abc", 0},
      {1, "a\0b\0c"s, "\0c"s, 4},
      {1, "\x80\xff", "\xff", 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text_find(c.start, c.s, c.pattern), c.expected)
        << "start " << c.start << " in [" << c.s << "] for [" << c.pattern << "]";
}

TEST(TextFind, FindsAnyByteOfASet) {
  // Here pattern is a set of bytes, and the first member at or after start wins: start 1 stops at
  // the '-' in position 4, start 5 at the space in position 8. An empty set gives start back, as
  // an empty pattern does in text_find.
  const std::vector<find_case> cases = {
      {1, "one-two three", " -", 4},
      {5, "one-two three", " -", 8},
      {9, "one-two three", " -", 0},
      {0, "one-two three", " -", 0},
      {14, "one-two three", " -", 0},
      {2, "abc", "", 2},
      {4, "abc", "", 0},
      {1, "", "a", 0},
      {1, "abc", "C", 0},
      {1, "ab\0c"s, "\0"s, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text_find_any(c.start, c.s, c.pattern), c.expected)
        << "start " << c.start << " in [" << c.s << "] for any of [" << c.pattern << "]";
}

// In the left and right tables n is a count of bytes; in the mid table it is the start position.
struct cut_case {
  text s;
  int32_t n;
  text expected;
};

TEST(TextCut, LeftAndRightTreatCountsAsUnsigned) {
  // Read as unsigned, -1 is 4294967295 and INT32_MIN is 2147483648. Both exceed the length, so the
  // whole text comes back.
  const std::vector<cut_case> left = {
      {"abc", -1, "abc"}, {"abc", INT32_MIN, "abc"}, {"abc", 0, ""}, {"abc", 2, "ab"},
      {"abc", 3, "abc"},  {"abc", 4, "abc"},         {"", 1, ""},    {"a\0b"s, 2, "a\0"s},
  };
  for (const auto& c : left) EXPECT_EQ(text_left(c.s, c.n), c.expected) << "left " << c.n;

  const std::vector<cut_case> right = {
      {"abc", -1, "abc"}, {"abc", 0, ""}, {"abc", 2, "bc"},     {"abc", 3, "abc"},
      {"abc", 9, "abc"},  {"", -1, ""},   {"a\0b"s, 2, "\0b"s},
  };
  for (const auto& c : right) EXPECT_EQ(text_right(c.s, c.n), c.expected) << "right " << c.n;
}

TEST(TextCut, MidFromStartToTheEnd) {
  const std::vector<cut_case> cases = {
      {"abc", 0, ""},    {"abc", -5, ""},  {"abc", 4, ""}, {"abc", 3, "c"},
      {"abc", 1, "abc"}, {"abc", 2, "bc"}, {"", 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text_mid(c.s, c.n), c.expected) << "mid from " << c.n;
}

TEST(TextCut, MidWithCount) {
  struct mid_case {
    text s;
    int32_t start;
    int32_t n;
    text expected;
  };
  // The start is not moved up to 1 first: start 0 with count 2 gives nothing, not "a". A negative
  // count takes the rest, as in text_left.
  const std::vector<mid_case> cases = {
      {"abc", 2, -1, "bc"}, {"abc", 2, INT32_MIN, "bc"}, {"abc", 2, 0, ""}, {"abc", 2, 1, "b"},
      {"abc", 2, 2, "bc"},  {"abc", 2, 5, "bc"},         {"abc", 0, 2, ""}, {"abc", 4, 1, ""},
      {"abc", -1, -1, ""},  {"abcdef", 3, 2, "cd"},      {"", 1, 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text_mid(c.s, c.start, c.n), c.expected) << "mid " << c.start << ", " << c.n;
}

TEST(TextLower, FoldsAsciiAndSevenCodePageCapitalsOnly) {
  EXPECT_EQ(text_lower("ABC.WAV"), "abc.wav");
  EXPECT_EQ(text_lower("WinAmp @[`{ Z"), "winamp @[`{ z");

  // Capital first, small letter second. The distances differ (0x80 to 0x87 is +7, 0x8E to 0x84 is
  // -10), so no single offset would do.
  const std::vector<std::pair<int, int>> folded = {
      {0x80, 0x87}, {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82},
      {0x99, 0x94}, {0x9A, 0x81}, {0xA5, 0xA4},
  };
  int changed = 0;
  for (int b = 0; b < 256; ++b) {
    int expected = b;
    if (b >= 'A' && b <= 'Z') expected = b + 0x20;
    for (const auto& pair : folded)
      if (pair.first == b) expected = pair.second;
    text lowered = text_lower(char_text({b}));
    ASSERT_EQ(lowered.size(), 1u);
    // Where char is signed, 0x87 would compare as -121 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(lowered[0]), expected) << "byte " << b;
    if (expected != b) ++changed;
  }
  // The count comes from the expected values, so it checks the table too: a capital listed twice
  // in place of another would leave 32.
  EXPECT_EQ(changed, 26 + 7);
  // 0xC4 and 0xDC are capitals in Windows-1252 but not among the seven pairs, so they stay.
  EXPECT_EQ(text_lower(char_text({0xC4, 0xDC, 0x8E, 0x99, 0})),
            char_text({0xC4, 0xDC, 0x84, 0x94, 0}));
}

TEST(TextTrim, RemovesSpacesOnly) {
  const std::vector<std::pair<text, text>> cases = {
      {"\tx ", "\tx"},
      {" x\t", "x\t"},         // a trailing TAB stays
      {"\t x \t", "\t x \t"},  // and so do the spaces it keeps inside
      {"   ", ""},
      {"", ""},
      {"  a b  ", "a b"},
      {"\r\n a\xa0 ", "\r\n a\xa0"},
      {" \0 "s, "\0"s},
      {"x", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_trim(c.first), c.second) << "[" << c.first << "]";
}

TEST(TextValues, CharTextComparisonAndCStrings) {
  EXPECT_EQ(char_text({34}), "\"");
  EXPECT_EQ(char_text({13, 10, 13, 10}), "\r\n\r\n");
  // Each number keeps its low eight bits: 0x141 gives 0x41, 'A', and -1 gives 0xff. The 0 becomes
  // a byte of the text, not its end.
  EXPECT_EQ(char_text({0x141, -1, 0}), "A\xff\0"s);

  EXPECT_GT(text("B"), text("A"));
  EXPECT_GT(text("a"), text("B"));
  EXPECT_LT(text("ab"), text("abc"));
  EXPECT_EQ(text(""), text(""));
  EXPECT_GT(text("\x80"), text("\x7f"));  // bytes order as unsigned numbers
  // These differ only after the zero byte, where a comparison like strcmp would already have
  // stopped.
  EXPECT_NE(text("a\0b"s), text("a\0c"s));

  EXPECT_EQ(text_c_str_or_null(""), nullptr);
  text held = "ab\0c"s;
  const char* p = text_c_str_or_null(held);
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, "ab");
  // The text has four bytes, so index 4 is the terminator behind them, not the zero inside at
  // index 2.
  EXPECT_EQ(p[4], '\0');
}

TEST(FixedText, KeepsCapacityBytesUpToTheFirstZero) {
  struct fixed_case {
    text s;
    int32_t capacity;
    text expected;
  };
  // Whichever comes first ends the text: the zero in "ab\0cd" with capacity 10, the capacity of 2
  // in "abcd\0". A text that just fills the capacity loses no byte to a terminator.
  const std::vector<fixed_case> cases = {
      {"Program Manager", 254, "Program Manager"},
      {"abcdef", 3, "abc"},
      {"abc", 3, "abc"},
      {"ab\0cd"s, 10, "ab"},
      {"abcd\0"s, 2, "ab"},
      {"abc", 0, ""},
      {"", 5, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fixed_text(c.s, c.capacity), c.expected) << "capacity " << c.capacity;
}

TEST(TextContains, IsAFindFromTheFirstByte) {
  struct contains_case {
    text s;
    text pattern;
    bool expected;
  };
  const std::vector<contains_case> cases = {
      {"winamp - song.mp3", ".mp3", true},
      {"song.mp", ".mp3", false},
      {"abc", "abc", true},
      {"abc", "C", false},
      {"a\0b"s, "\0b"s, true},
      {"abc", "", true},  // an empty pattern is found at position 1
      {"", "", false},    // nothing is found in the empty text
  };
  for (const auto& c : cases)
    EXPECT_EQ(text_contains(c.s, c.pattern), c.expected) << c.s << " / " << c.pattern;
}

}  // namespace
