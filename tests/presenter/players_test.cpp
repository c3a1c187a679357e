// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/players.hpp"

#include <gtest/gtest.h>

namespace {

struct kind_case {
  const char* tail;
  bool wave;
  const char* key;
  const char* label;
  bool quoted;
};

TEST(MediaKind, FirstMatchingRowOfTheLowerCasedTailDecides) {
  const kind_case cases[] = {
      {"intro.wav", true, "", "", false},
      {"song.mp3.wav", true, "", "", false},  // the wave row is tested first
      {"clip.ra", false, "RealPlayerPath", "RealPlayer:", false},
      {"clip.rmvb", false, "RealPlayerPath", "RealPlayer:", false},
      {"talk.ram", false, "RealPlayerPath", "RealPlayer:", false},
      {"flash.swf", false, "RealPlayerPath", "RealPlayer:", false},
      {"song.rm.mp3", false, "RealPlayerPath", "RealPlayer:", false},  // RealPlayer before Winamp
      {"song.mp3", false, "WinAmpPath", "Winamp", true},
      {"x.mp3 extra", false, "WinAmpPath", "Winamp", true},  // anywhere in the tail
      {"movie.avi", false, "", "", false},
      {"", false, "", "", false},
      {"README", false, "", "", false},
  };
  for (const kind_case& c : cases) {
    const media_kind kind = media_kind_of(c.tail);
    EXPECT_EQ(kind.wave, c.wave) << c.tail;
    EXPECT_EQ(kind.settings_key, c.key) << c.tail;
    EXPECT_EQ(kind.player_label, c.label) << c.tail;
    EXPECT_EQ(kind.quoted_tail, c.quoted) << c.tail;
  }
}

struct start_case {
  const char* tail;
  const char* value;
  const char* command_line;
  int show_mode;
  bool wait;
};

TEST(PlayerStart, CommandFormsShowModesAndTheWindowWait) {
  const start_case cases[] = {
      // Winamp: the value, a space and the tail in double quotes.
      {"song.mp3", "C:\\W\\winamp.exe", "C:\\W\\winamp.exe \"song.mp3\"", show_minimize, true},
      {"movie.avi.mp3", "C:\\W\\winamp.exe", "C:\\W\\winamp.exe \"movie.avi.mp3\"", show_default, true},
      // RealPlayer: the value, a space and the tail unquoted, spaces and all.
      {"my clip.rm", "C:\\R\\realplay.exe", "C:\\R\\realplay.exe my clip.rm", show_minimize, true},
      {"Intro.RA", "rp", "rp Intro.RA", show_minimize, true},
      // No value: the system media player, directly followed by the tail.
      {"song.mp3", "", "mplayer /play /close song.mp3", show_minimize, false},
      {"movie.avi", "", "mplayer /play /close movie.avi", show_default, false},
      {"MOVIE.AVI", "", "mplayer /play /close MOVIE.AVI", show_default, false},
      {"", "", "mplayer /play /close ", show_minimize, false},
      // A value holding "mplayer" skips the wait; the test is case-sensitive.
      {"clip.rm", "C:\\mplayer2.exe", "C:\\mplayer2.exe clip.rm", show_minimize, false},
      {"clip.rm", "C:\\MPlayer2.exe", "C:\\MPlayer2.exe clip.rm", show_minimize, true},
  };
  for (const start_case& c : cases) {
    const player_start start = player_start_for(c.tail, media_kind_of(text_lower(c.tail)), c.value);
    EXPECT_EQ(start.command_line, c.command_line) << c.tail << " / " << c.value;
    EXPECT_EQ(start.show_mode, c.show_mode) << c.tail;
    EXPECT_EQ(start.wait_for_window, c.wait) << c.tail << " / " << c.value;
  }
}

}  // namespace
