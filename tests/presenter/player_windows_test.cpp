// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/player_windows.hpp"

#include <gtest/gtest.h>

#include "common/console/console.hpp"
#include "fake_clock.hpp"
#include "fake_console.hpp"
#include "fake_desktop.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

TEST(FindWindowByTitle, FirstExactTitleInEnumerationOrder) {
  fake_desktop desktop;
  scoped_install use(desktop_seam, desktop);
  desktop.windows = {{10, "Program Manager"}, {20, "c:\\intro"}, {30, "C:\\INTRO"}, {40, "c:\\intro"},
                     {50, ""}, {60, "c:\\intro more"}};
  EXPECT_EQ(find_window_by_title("c:\\intro"), 20u);
  EXPECT_EQ(desktop.examined, (std::vector<window_handle>{10, 20}));  // the walk stops there
  EXPECT_EQ(find_window_by_title("C:\\INTRO"), 30u);
  EXPECT_EQ(find_window_by_title("c:\\intro mo"), 0u);  // a title that only begins with it differs
  EXPECT_EQ(find_window_by_title(""), 0u);              // an empty title is never taken
  EXPECT_EQ(find_window_by_title("nothing"), 0u);       // 0 whatever an earlier lookup found
  EXPECT_EQ(desktop.walk_user_values, (std::vector<intptr_t>(5, 123)));
}

TEST(ConsoleWindow, FoundByTheConsoleTitleCutToTheCountRead) {
  fake_desktop desktop;
  scoped_install use(desktop_seam, desktop);
  const text long_title(300, 'x');
  desktop.windows = {{7, "other"}, {8, "console"}, {9, long_title}};

  desktop.console_title_answer = {"console", 7};
  EXPECT_EQ(console_window_handle(), 8u);
  desktop.console_title_answer = {"console", 4};  // cons: no window of that title
  EXPECT_EQ(console_window_handle(), 0u);
  desktop.console_title_answer = {"console", 0};  // the read failed
  EXPECT_EQ(console_window_handle(), 0u);
  // Over 253 bytes: both sides are read with the same count, so the window is still found.
  desktop.console_title_answer = {text(253, 'x'), 253};
  EXPECT_EQ(console_window_handle(), 9u);
}

TEST(ConsoleWindow, BroughtToTheFrontOrZeroWhenNotFound) {
  fake_desktop desktop;
  scoped_install use(desktop_seam, desktop);
  desktop.windows = {{5, "me"}, {6, "me"}};
  desktop.console_title_answer = {"me", 2};
  bring_console_to_front();
  desktop.console_title_answer = {"", 0};
  bring_console_to_front();
  EXPECT_EQ(desktop.foreground_requests, (std::vector<window_handle>{5, 0}));
}

// The wait on a clock that only its own sleeps move.
struct wait_run {
  std::vector<uint32_t> sleeps;
  int walks;
  int64_t ended_at_ms;
};

wait_run run_wait(const std::vector<fake_window>& windows, const text& label, local_time start = {12, 0, 0, 0}) {
  fake_desktop desktop;
  scoped_install use_desktop(desktop_seam, desktop);
  fake_clock clock(start);
  scoped_install use_clock(clock_seam, clock);
  desktop.windows = windows;
  wait_for_player_window(label);
  return wait_run{clock.sleeps, desktop.walks, clock.milliseconds()};
}

TEST(WaitForPlayerWindow, WithoutAMatchEndsAtTheFirstCheckPastTwentySeconds) {
  const wait_run run = run_wait({{1, "Program Manager"}, {2, ""}}, "Winamp");
  EXPECT_EQ(run.walks, 21);
  EXPECT_EQ(run.sleeps, std::vector<uint32_t>(21, 1000));
  EXPECT_EQ(run.ended_at_ms, 12 * 3600000 + 21000);
}

TEST(WaitForPlayerWindow, EndsRightAfterTheScanThatSeesTheWindow) {
  // The window shows from the fourth scan on: three empty scans with their pauses, then 500 ms.
  const wait_run run = run_wait({{1, "Program Manager"}, {2, "1. Song - Winamp", 4}}, "Winamp");
  EXPECT_EQ(run.walks, 4);
  EXPECT_EQ(run.sleeps, (std::vector<uint32_t>{1000, 1000, 1000, 500}));
}

TEST(WaitForPlayerWindow, EveryMatchingWindowOfTheScanPausesHalfASecond) {
  const wait_run run =
      run_wait({{1, "WINAMP 2.91"}, {2, "x"}, {3, "1. Song - Winamp"}, {4, "winamp"}}, "Winamp");
  EXPECT_EQ(run.walks, 1);
  EXPECT_EQ(run.sleeps, (std::vector<uint32_t>{500, 500, 500}));
}

TEST(WaitForPlayerWindow, LabelMatchesAnywhereInAnyLetterCaseColonIncluded) {
  EXPECT_EQ(run_wait({{1, "RealPlayer: intro"}}, "RealPlayer:").walks, 1);
  EXPECT_EQ(run_wait({{1, "realplayer: INTRO"}}, "RealPlayer:").walks, 1);
  EXPECT_EQ(run_wait({{1, "RealPlayer"}}, "RealPlayer:").walks, 21);
  // The presenter's own console window counts like any other.
  EXPECT_EQ(run_wait({{1, "showstop - Winamp test"}}, "Winamp").walks, 1);
}

// A desktop without top-level windows (the Linux build) cannot show the player's window: the
// wait ends at once, with no scan and no pause.
TEST(WaitForPlayerWindow, EndsAtOnceWhereThereAreNoWindows) {
  fake_desktop desktop;
  scoped_install use_desktop(desktop_seam, desktop);
  fake_clock clock({12, 0, 0, 0});
  scoped_install use_clock(clock_seam, clock);
  desktop.windows_exist = false;
  wait_for_player_window("Winamp");
  EXPECT_EQ(desktop.walks, 0);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(clock.milliseconds(), 12 * 3600000);
}

// What the console holds is on the screen before the wait's first pause.
TEST(WaitForPlayerWindow, ShowsTheConsoleBeforeItWaits) {
  fake_console screen(10, 3);
  scoped_console_device use_screen(screen);
  console_write("abc");
  const wait_run run = run_wait({{1, "Winamp"}}, "Winamp");
  EXPECT_EQ(run.walks, 1);
  EXPECT_EQ(screen.flushes, 1);
}

TEST(WaitForPlayerWindow, AcrossMidnightStillEndsAfterTwentySeconds) {
  const wait_run run = run_wait({}, "Winamp", {23, 59, 50, 0});
  EXPECT_EQ(run.walks, 21);
  EXPECT_EQ(run.ended_at_ms, 11000);  // 00:00:11, 21 seconds after 23:59:50
}

struct rule_case {
  const char* target;
  const char* title;
  bool chosen;
};

TEST(CloseRule, WorkedExamples) {
  const rule_case cases[] = {
      {"RealPlayer:", "Program Manager", false},
      {"RealPlayer:", "Intros - RealPlayer: menu", false},  // "intros " excludes
      {"RealPlayer:", "Layer: 1", false},                   // yer: alone is no match
      {"RealPlayer:", "RealPlayer: intro", true},
      {"RealPlayer:", "RealPlayer: help", true},
      {"RealPlayer:", "RealPlayer alone", false},
      {"Winamp", "1. Song - Winamp", true},
      {"Winamp", "WINAMP", true},
      {"Winamp", "Winamp Player", true},
      {"Winamp", "showstop - Winamp", false},  // the own-title word
      {"Winamp", "SHOWSTOP winamp", false},
      {"Winamp", "Winamp Intros", true},     // "intros" without its space does not exclude
      {"Winamp", "Winamp Intros x", false},
      {"Winamp", "", false},
      {"Clip1.avi", "clip1 - Media Player", true},  // by clip1 and " - Media"
      {"Clip1.avi", "CLIP1.AVI", true},
      {"Clip1.avi", "clip2.avi - Media Player", false},
      {"Clip1.avi", "clip1 player", false},
      {"Clip1.avi", "the clip1 file.avi", true},    // by clip1 and .avi
      {"LongName.mp3", "LONGNA~1.MP3", true},        // L is at most 6 bytes
      {"LongName.mp3", "LONGNA~1.WAV", false},
      {"LongName.mp3", "LONGN.MP3", false},          // longna is not in it
      {".mp3", "anything.MP3", true},                // empty L: R or " - Media" decide
      {".mp3", "x - media", true},
      {".mp3", "x -media", false},
      {".mp3", "", false},
  };
  for (const rule_case& c : cases) EXPECT_EQ(window_is_chosen(close_rule_for(c.target), c.title), c.chosen) << c.target << " / " << c.title;
}

TEST(ClosePlayerWindows, LogsEveryWindowExaminedAndClosesTheFirstChosen) {
  scratch_folder folder{scratch_folder::entered_work};
  fake_desktop desktop;
  scoped_install use(desktop_seam, desktop);
  folder.write("../showstop.log", "earlier run\r\n");
  desktop.windows = {{100000, "Program Manager"},
                     {16777343, "Intros - RealPlayer: menu"},
                     {10000000, "Layer: 1"},
                     {4242, "RealPlayer: intro"},
                     {4343, "RealPlayer: help"}};
  close_player_windows(close_rule_for("RealPlayer:"));
  EXPECT_EQ(folder.read("../showstop.log"),
            "earlier run\r\n"
            "Found window 'Program Manager' with handle  100000 \r\n"
            "Found window 'Intros - RealPlayer: menu' with handle  1.677734E+7 \r\n"
            "Found window 'Layer: 1' with handle  1E+7 \r\n"
            "Found window 'RealPlayer: intro' with handle  4242 \r\n"
            "Closing window 'RealPlayer: intro' with handle  4242 \r\n");
  EXPECT_EQ(desktop.close_requests, (std::vector<window_handle>{4242}));
  // A player that never answers holds the presenter at most 3 s.
  EXPECT_EQ(desktop.close_bounds_ms, (std::vector<uint32_t>{3000}));
  EXPECT_EQ(desktop.walk_user_values, (std::vector<intptr_t>{123}));
}

TEST(ClosePlayerWindows, NoMatchLogsEveryWindowAndClosesNothing) {
  scratch_folder folder{scratch_folder::entered_work};
  fake_desktop desktop;
  scoped_install use(desktop_seam, desktop);
  desktop.windows = {{1, ""}, {4294967295u, "it's \"odd\"\x01\xff"}};
  close_player_windows(close_rule_for("Winamp"));
  EXPECT_EQ(folder.read("../showstop.log"),
            "Found window '' with handle  1 \r\n"
            "Found window 'it's \"odd\"\x01\xff' with handle  4.294967E+9 \r\n");
  EXPECT_TRUE(desktop.close_requests.empty());
}

TEST(ClosePlayerWindows, StillClosesWhenTheLogCannotBeWritten) {
  scratch_folder folder{scratch_folder::entered_work};
  fake_desktop desktop;
  scoped_install use(desktop_seam, desktop);
  // A folder where the log would be.
  std::filesystem::create_directory(folder.path("../showstop.log"));
  desktop.windows = {{3, "x"}, {4, "Winamp"}};
  close_player_windows(close_rule_for("Winamp"));
  EXPECT_EQ(desktop.close_requests, (std::vector<window_handle>{4}));
}

}  // namespace
