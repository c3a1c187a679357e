// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/command_arguments.hpp"

#include <gtest/gtest.h>

namespace {

struct split_case {
  const char* line;
  std::vector<text> words;
};

TEST(SplitIntoArguments, WindowsCommandLineRules) {
  const split_case cases[] = {
      {"", {}},
      {"   ", {}},
      {"player", {"player"}},
      {"mplayer /play /close song.mp3", {"mplayer", "/play", "/close", "song.mp3"}},
      {"rp my clip.rm", {"rp", "my", "clip.rm"}},
      {"winamp \"my song.mp3\"", {"winamp", "my song.mp3"}},
      {"\"C:\\Program Files\\w.exe\" \"a b\"", {"C:\\Program Files\\w.exe", "a b"}},
      {"C:\\W\\winamp.exe \"song.mp3\"", {"C:\\W\\winamp.exe", "song.mp3"}},
      {"p a\tb  c ", {"p", "a", "b", "c"}},
      // Backslashes count only before a double quote.
      {"p a\\\\b", {"p", "a\\\\b"}},
      {"p a\\\"b", {"p", "a\"b"}},
      {"p \"a\\\\\" b", {"p", "a\\", "b"}},
      {"p \"a\"\"b\"", {"p", "a\"b"}},
      {"p \"\"", {"p", ""}},
      {"p a\"b c\"d", {"p", "ab cd"}},
      // The program name takes no escapes: a backslash before its closing quote stays.
      {"\"C:\\dir\\\" x", {"C:\\dir\\", "x"}},
      // "; rm -rf x" is data for the program, not a command.
      {"p ; rm -rf x", {"p", ";", "rm", "-rf", "x"}},
  };
  for (const split_case& c : cases) EXPECT_EQ(split_into_arguments(c.line), c.words) << c.line;
}

}  // namespace
