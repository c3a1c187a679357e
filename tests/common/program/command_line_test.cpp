// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/program/command_line.hpp"

#include <gtest/gtest.h>

#include "fake_command_line.hpp"

#include <vector>

namespace {

// The name ends at its closing quote or, unquoted, at the first space or a control character such
// as tab or \x01. Only spaces are dropped after it, so a tab stays at the start of the tail.
TEST(CutCommandTail, FollowsTheNameRules) {
  struct tail_case {
    text line;
    text tail;
  };
  // A line that opens with a space has an empty name, so its first word already belongs to the
  // tail. An opening quote that is never closed takes the whole line and leaves no tail.
  const tail_case cases[] = {
      {"\"C:\\Program Files\\showstop.exe\"  intro.wav", "intro.wav"},
      {"\"showstop.exe\"intro.wav", "intro.wav"},
      {"prog.exe   a  b ", "a  b "},
      {"prog.exe Intro.MP3", "Intro.MP3"},
      {"\"C:\\no closing quote.exe intro.wav", ""},
      {"\"only name\"", ""},
      {"\"name\"   ", ""},
      {"   leading spaces  x", "leading spaces  x"},
      {"prog.exe\tsong.mp3", "\tsong.mp3"},
      {"prog.exe\t song.mp3", "\t song.mp3"},
      {text("prog.exe\x01z"), text("\x01z")},
      {"prog.exe", ""},
      {"", ""},
      {"prog.exe ", ""},
  };
  for (const tail_case& c : cases) {
    EXPECT_EQ(cut_command_tail(c.line), c.tail) << "line [" << c.line << "]";
  }
}

TEST(CommandTail, IsCutFromTheDevicesLine) {
  fake_command_line given("\"my prog.exe\" song.mp3");
  scoped_install use(command_line_seam, given);
  EXPECT_EQ(command_tail(), "song.mp3");
  // Changed while the device is still installed: the next call has to read the line again, not
  // keep the first tail.
  given.given_line = "prog";
  EXPECT_EQ(command_tail(), "");
}

TEST(JoinCommandLine, QuotesANameWithASpaceAndJoinsArgumentsAsGiven) {
  struct join_case {
    std::vector<const char*> arguments;
    text line;
  };
  // Only the name gets quotes, so "a b" and "c" become a b c and their borders are lost. An empty
  // argument still gets its separating space, hence two spaces before x.
  const join_case cases[] = {
      {{"./showstop"}, "./showstop"},
      {{"./showstop", "intro.wav"}, "./showstop intro.wav"},
      {{"/opt/my tools/showstop", "a b", "c"}, "\"/opt/my tools/showstop\" a b c"},
      {{"showstop", "", "x"}, "showstop  x"},
      {{}, ""},
  };
  for (const join_case& c : cases) {
    // For the empty row the count is 0 and data() may be null, so no argument may be read.
    const text line = join_command_line(static_cast<int>(c.arguments.size()), c.arguments.data());
    EXPECT_EQ(line, c.line);
  }
  // The tail of a joined line is the arguments again when the name has a space.
  const char* quoted[] = {"/opt/my tools/showstop", "song.mp3"};
  EXPECT_EQ(cut_command_tail(join_command_line(2, quoted)), "song.mp3");
}

// The Linux media file name, as the reference for host applications gives it: the arguments
// joined with single spaces, without the spaces at the start.
TEST(JoinCommandLine, TailOfTheArgumentsDropsOnlyTheirLeadingSpaces) {
  struct tail_case {
    std::vector<const char*> arguments;
    text tail;
  };
  // A tab in the name brings no quotes, so ./show\tstop is cut at the tab and the rest of the name
  // lands in the tail.
  const tail_case cases[] = {
      {{"showstop", "my song.mp3"}, "my song.mp3"},
      {{"showstop", "my", "song.mp3"}, "my song.mp3"},
      {{"showstop", "   song.mp3"}, "song.mp3"},
      {{"showstop", "", "song.mp3"}, "song.mp3"},
      {{"showstop", "a ", "b"}, "a  b"},
      {{"showstop", "\tsong.mp3"}, "\tsong.mp3"},
      {{"/opt/my tools/showstop", "  x "}, "x "},
      {{"showstop"}, ""},
      {{"./show\tstop", "x"}, "\tstop x"},
  };
  for (const tail_case& c : cases) {
    const text line = join_command_line(static_cast<int>(c.arguments.size()), c.arguments.data());
    EXPECT_EQ(cut_command_tail(line), c.tail) << "line [" << line << "]";
  }
}

}  // namespace
