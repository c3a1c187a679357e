// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The presenter's whole run on a fake console, clock and desktop, with real files.
#include "presenter/showstop.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fake_delay.hpp"
#include "common/program/command_line.hpp"
#include "fake_clock.hpp"
#include "fake_command_line.hpp"
#include "fake_console.hpp"
#include "fake_desktop.hpp"
#include "presenter/players.hpp"
#include "presenter/typewriter.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

class ShowstopRun : public ::testing::Test {
 protected:
  void SetUp() override {
    delay_scale = 0.0f;
    desktop.console_title_answer = {"C:\\showstop.exe", 15};
  }
  void TearDown() override { delay_scale = 0.0f; }

  // Runs the presenter with the command line; a key arrives after every fifth sleep that finds
  // none waiting, so the key wait ends after its fifth millisecond.
  int run(const text& command_line) {
    given.given_line = command_line;
    script_the_clock();
    return showstop_main();
  }
  // The same for a command tail, giving what the run decided and did.
  showstop_run run_tail(const text& tail) {
    script_the_clock();
    return run_showstop(tail);
  }
  void script_the_clock() {
    clock.on_sleep = [this](uint32_t) {
      if (at_each_sleep) at_each_sleep();
      if (desktop.end_requests > 0) ++sleeps_after_end;
      if (clock.sleeps.size() % 5 == 0 && screen.events_waiting() == 0) screen.push_key('k', 0x25);
    };
    clock.sleep_limit = 60 * 1000;
  }
  // In a run without a window wait the only sleeps are those of the key wait, 1 ms before each
  // look at the keyboard.
  std::vector<uint32_t> key_wait_sleeps() const { return clock.sleeps; }
  const std::vector<uint32_t> waited_five_ms{1, 1, 1, 1, 1};
  // Runs after every sleep, before the scripted key.
  std::function<void()> at_each_sleep;
  int sleeps_after_end = 0;

  scratch_folder folder{scratch_folder::entered_work};
  fake_console screen{80, 25};
  scoped_console_device use_screen{screen};
  fake_clock clock{{12, 0, 0, 0}};
  scoped_install<clock_device> use_clock{clock_seam, clock};
  fake_desktop desktop;
  scoped_install<desktop_device> use_desktop{desktop_seam, desktop};
  fake_command_line given;
  scoped_install<command_line_device> use_given{command_line_seam, given};
};

TEST_F(ShowstopRun, WaveFileIsPlayedByNameUnchangedWithNoPlayer) {
  folder.write("match.tmp", "");
  EXPECT_EQ(run("showstop.exe Intro.WAV"), 0);
  ASSERT_EQ(desktop.sounds.size(), 2u);
  EXPECT_EQ(desktop.sounds[0].name, "Intro.WAV");
  EXPECT_EQ(desktop.sounds[0].flags, 1u);
  EXPECT_EQ(desktop.sounds[1].name, "");  // the null name stops it at the end
  EXPECT_EQ(desktop.sounds[1].flags, 1u);
  EXPECT_TRUE(desktop.started.empty());
  EXPECT_EQ(desktop.walks, 0);  // no window wait, no console to the front, no close step
  EXPECT_TRUE(desktop.foreground_requests.empty());
  EXPECT_FALSE(folder.exists("../zol.cnf"));  // no settings lookup
}

TEST_F(ShowstopRun, WinampFromTheSettingsFileWaitsForItsWindowAndClosesIt) {
  folder.write("../zol.cnf", "WinAmpPath=C:\\W\\winamp.exe\r\n");
  folder.write("match.tmp", "0\r\n0\r\n");
  desktop.windows = {{11, "C:\\showstop.exe"}, {22, "1. Song - Winamp", 3}};
  run("showstop.exe song.mp3");
  ASSERT_EQ(desktop.started.size(), 1u);
  EXPECT_EQ(desktop.started[0].command_line, "C:\\W\\winamp.exe \"song.mp3\"");
  EXPECT_EQ(desktop.started[0].show_mode, 6);
  // Two empty scans and the one that sees the window, then the console window to the front.
  ASSERT_GE(clock.sleeps.size(), 3u);
  EXPECT_EQ(std::vector<uint32_t>(clock.sleeps.begin(), clock.sleeps.begin() + 3),
            (std::vector<uint32_t>{1000, 1000, 500}));
  EXPECT_EQ(desktop.foreground_requests, (std::vector<window_handle>{11}));
  EXPECT_EQ(desktop.close_requests, (std::vector<window_handle>{22}));
  EXPECT_EQ(folder.read("../showstop.log"),
            "Found window 'C:\\showstop.exe' with handle  11 \r\n"
            "Found window '1. Song - Winamp' with handle  22 \r\n"
            "Closing window '1. Song - Winamp' with handle  22 \r\n");
  EXPECT_EQ(desktop.sounds.size(), 1u);
  // The sound is stopped after the close step and after the started player was asked to end
  // (which only a desktop without windows carries out).
  EXPECT_EQ(desktop.requests, (std::vector<text>{"start C:\\W\\winamp.exe \"song.mp3\"", "foreground 11",
                                                  "close 22", "end", "sound "}));
}

// Without top-level windows (the Linux build) there is no wait, and the close step asks the
// started player itself to end exactly where a windowed desktop would have waited for its
// window: a command from a settings value that does not hold "mplayer". It comes after the key
// wait and before the sound stop; no window is examined, so the close log gets no line.
TEST_F(ShowstopRun, WithoutWindowsThePlayerFromASettingsValueIsEndedAtTheCloseStep) {
  struct end_case {
    const char* command_line;
    const char* settings;
    int ends;
  };
  const end_case cases[] = {
      {"showstop.exe song.mp3", "WinAmpPath=/opt/winamp/winamp\r\n", 1},
      {"showstop.exe talk.ram", "RealPlayerPath=/opt/real/realplay\r\n", 1},
      {"showstop.exe song.mp3", "", 0},                                   // the default command
      {"showstop.exe song.mp3", "WinAmpPath=/usr/bin/mplayer -q\r\n", 0},  // no wait either
      {"showstop.exe movie.avi", "RealPlayerPath=/opt/real/realplay\r\n", 0},
      {"showstop.exe intro.wav", "WinAmpPath=/opt/winamp/winamp\r\n", 0},
  };
  for (const end_case& c : cases) {
    desktop = fake_desktop{};
    desktop.windows_exist = false;
    folder.write("../zol.cnf", c.settings);
    folder.write("match.tmp", "0\r\n0\r\nline\r\n");
    clock.sleeps.clear();
    sleeps_after_end = 0;
    run(c.command_line);
    EXPECT_EQ(desktop.end_requests, c.ends) << c.command_line << " / " << c.settings;
    EXPECT_EQ(clock.sleeps, waited_five_ms) << c.command_line;  // the key wait alone
    EXPECT_EQ(sleeps_after_end, 0) << c.command_line;
    if (c.ends > 0) {
      EXPECT_EQ(desktop.sounds_before_end, 0) << c.command_line;
      EXPECT_EQ(desktop.sounds.size(), 1u) << c.command_line;
    }
    EXPECT_FALSE(folder.exists("../showstop.log")) << c.command_line;
  }
}

// What each step did, as the devices answered it, is in the run's outcome.
TEST_F(ShowstopRun, TheOutcomeTellsWhatEachStepDidAndWhatTheDevicesAnswered) {
  struct outcome_case {
    const char* tail;
    const char* settings;
    bool windows;       // the desktop has top-level windows
    bool answers;       // the desktop's start, sound and end requests succeed
    bool player_shows;  // a window titled "1. Song - Winamp" exists
    bool sound_started;
    bool program_reached;
    bool window_waited;
    window_wait_end wait_end;
    window_handle closed;
    bool end_asked;
    bool end_reached;
  };
  const window_wait_end found = window_wait_end::found;
  const window_wait_end timed_out = window_wait_end::timed_out;
  const window_wait_end no_windows = window_wait_end::no_windows;
  const char* winamp = "WinAmpPath=C:\\W\\winamp.exe\r\n";
  const outcome_case cases[] = {
      {"intro.wav", "", true, true, false, true, false, false, found, 0, false, false},
      {"intro.wav", "", true, false, false, false, false, false, found, 0, false, false},
      {"song.mp3", winamp, true, true, true, false, true, true, found, 22, true, true},
      {"song.mp3", winamp, true, false, false, false, false, true, timed_out, 0, true, false},
      {"song.mp3", winamp, false, true, false, false, true, true, no_windows, 0, true, true},
      {"song.mp3", "", true, true, true, false, true, false, found, 22, false, false},
      {"movie.avi", "", true, true, true, false, true, false, found, 0, false, false},
  };
  for (const outcome_case& c : cases) {
    desktop = fake_desktop{};
    desktop.console_title_answer = {"C:\\showstop.exe", 15};
    desktop.windows = {{11, "C:\\showstop.exe"}};
    if (c.player_shows) desktop.windows.push_back({22, "1. Song - Winamp"});
    desktop.windows_exist = c.windows;
    desktop.start_answer = desktop.sound_answer = desktop.end_answer = c.answers;
    folder.write("../zol.cnf", c.settings);
    folder.write("match.tmp", "0\r\n0\r\nline\r\n");
    const showstop_outcome got = run_tail(c.tail).outcome;
    const std::string which = std::string(c.tail) + " / " + c.settings;
    EXPECT_EQ(got.media.sound_started, c.sound_started) << which;
    EXPECT_EQ(got.media.program_reached, c.program_reached) << which;
    EXPECT_EQ(got.media.window_waited, c.window_waited) << which;
    if (c.window_waited) {
      EXPECT_EQ(got.media.wait_end, c.wait_end) << which;
    }
    EXPECT_EQ(got.close.window, c.closed) << which;
    EXPECT_EQ(got.close.end_asked, c.end_asked) << which;
    EXPECT_EQ(got.close.end_reached, c.end_reached) << which;
    EXPECT_EQ(got.job.lines, 1) << which;
    EXPECT_TRUE(got.hand_back.written) << which;
    EXPECT_EQ(folder.read("match.tmp"), " " + std::to_string(got.row_handed_back) + " \r\n")
        << which;
    EXPECT_TRUE(got.key_waited) << which;
  }
}

// A job file that cannot be rewritten: the outcome holds the error of its open.
TEST_F(ShowstopRun, TheOutcomeHoldsTheErrorOfAJobFileThatCannotBeRewritten) {
  std::filesystem::create_directory(folder.path("match.tmp"));
  const showstop_outcome got = run_tail("movie.avi").outcome;
  EXPECT_FALSE(got.job.opened);
  EXPECT_FALSE(got.hand_back.written);
  EXPECT_NE(got.hand_back.error, 0);
}

TEST_F(ShowstopRun, AviGoesToTheSystemPlayerShownWithNoWaitAndNoClose) {
  folder.write("match.tmp", "");
  desktop.windows = {{11, "C:\\showstop.exe"}, {33, "movie - Media Player"}};
  run("showstop.exe movie.avi");
  ASSERT_EQ(desktop.started.size(), 1u);
  EXPECT_EQ(desktop.started[0].command_line, "mplayer /play /close movie.avi");
  EXPECT_EQ(desktop.started[0].show_mode, 10);
  EXPECT_EQ(desktop.walks, 1);  // the console lookup alone
  EXPECT_EQ(desktop.foreground_requests, (std::vector<window_handle>{11}));
  EXPECT_TRUE(desktop.close_requests.empty());
  EXPECT_FALSE(folder.exists("../showstop.log"));
}

TEST_F(ShowstopRun, Mp3WithoutAValueStartsTheSystemPlayerButStillClosesWinamp) {
  folder.write("match.tmp", "");
  desktop.windows = {{44, "WINAMP"}};
  run("showstop.exe song.mp3");
  ASSERT_EQ(desktop.started.size(), 1u);
  EXPECT_EQ(desktop.started[0].command_line, "mplayer /play /close song.mp3");
  EXPECT_EQ(desktop.started[0].show_mode, 6);
  EXPECT_EQ(desktop.walks, 2);  // no wait: the console lookup and the close walk
  EXPECT_EQ(desktop.close_requests, (std::vector<window_handle>{44}));
  ASSERT_TRUE(folder.exists("../zol.cnf"));
  EXPECT_EQ(folder.read("../zol.cnf"), "");  // the lookup created it empty
}

TEST_F(ShowstopRun, EmptyCommandLineStartsTheBareDefaultCommandMinimized) {
  folder.write("match.tmp", "");
  run("showstop.exe");
  ASSERT_EQ(desktop.started.size(), 1u);
  EXPECT_EQ(desktop.started[0].command_line, "mplayer /play /close ");
  EXPECT_EQ(desktop.started[0].show_mode, 6);
}

TEST_F(ShowstopRun, JobFileIsTypedInYellowOnBlueAndReplacedByTheCursorRow) {
  folder.write("match.tmp", "0\r\n0\r\none\r\ntwo three\r\nfour");
  screen.cursor_at = {0, 4};  // row 5, counted from 1
  run("showstop.exe Intro.wav");
  EXPECT_EQ(text_left(screen.row_text(4), 4), "one ");
  EXPECT_EQ(text_left(screen.row_text(5), 10), "two three ");
  EXPECT_EQ(text_left(screen.row_text(6), 5), "four ");
  EXPECT_EQ(screen.attribute_at(0, 4), 0x1E);
  EXPECT_EQ(screen.attribute_at(3, 5), 0x1E);
  EXPECT_EQ(folder.read("match.tmp"), " 8 \r\n");
  EXPECT_EQ(key_wait_sleeps(), waited_five_ms);
}

TEST_F(ShowstopRun, SkipKeyEndsThePausesAndTheKeyWait) {
  // Pauses long enough to notice were they not skipped: 1.25e9 passes for a five-letter word.
  // The empty first line polls the keyboard before any pause.
  folder.write("match.tmp", "200000000\r\n1\r\n\r\nsecond line\r\n");
  screen.push_key('s', 0x1F);
  run("showstop.exe Intro.wav");
  EXPECT_EQ(delay_scale, 0.0f);
  EXPECT_EQ(text_left(screen.row_text(1), 12), "second line ");
  EXPECT_TRUE(key_wait_sleeps().empty());
  EXPECT_EQ(folder.read("match.tmp"), " 3 \r\n");
  EXPECT_EQ(desktop.sounds.back().name, "");  // the sound is still stopped
}

struct typing_case {
  const char* job_file;
  std::vector<delay_pause> pauses;
};

TEST_F(ShowstopRun, TypingValuesPauseEveryWordAndEveryLine) {
  const typing_case cases[] = {
      // char_pause 3, delay_scale 1: 5p, 5p, 4p, 3p, the line's pause, 2p, the line's pause.
      {"3\r\n1\r\nHello world-wide web\r\nab\r\n",
       {{15, 19}, {15, 19}, {12, 15}, {9, 11}, {100000, 125000}, {6, 8}, {100000, 125000}}},
      // char_pause 0: no pause after words, but every line still pauses 1.25 x 100000 passes.
      {"0\r\n1\r\nab cd\r\n\r\n", {{0, 0}, {0, 0}, {100000, 125000}, {0, 0}, {100000, 125000}}},
      // delay_scale 0.5 in single precision; a negative char_pause gives no passes.
      {"-2\r\n.5\r\nabc\r\n", {{-6, -4}, {100000, 62500}}},
  };
  for (const typing_case& c : cases) {
    folder.write("match.tmp", c.job_file);
    fake_delay recorder;
    scoped_install record(delay_seam, recorder);
    run("showstop.exe Intro.wav");
    EXPECT_EQ(recorder.calls.size(), c.pauses.size()) << c.job_file;
    for (size_t i = 0; i < recorder.calls.size() && i < c.pauses.size(); ++i) {
      EXPECT_EQ(recorder.calls[i].count, c.pauses[i].count) << c.job_file << " pause " << i;
      EXPECT_EQ(recorder.calls[i].passes, c.pauses[i].passes) << c.job_file << " pause " << i;
    }
  }
}

struct char_pause_case {
  const char* line_one;
  int32_t char_pause;
};

TEST_F(ShowstopRun, CharPauseIsLineOneRoundedHalfToEvenInItsLow32Bits) {
  const char_pause_case cases[] = {
      {"3.5", 4},        {"2.5", 2},  {"-2.5", -2},   {"2.4999", 2}, {"-3.5", -4},
      {"4294967297", 1}, {"2147483648", INT32_MIN},  {"4294967295.5", 0},
      {" 7.5x", 8},      {"&H10", 16}, {"", 0},
  };
  for (const char_pause_case& c : cases) {
    // One one-letter word: its pause count is the char_pause itself.
    folder.write("match.tmp", std::string(c.line_one) + "\r\n1\r\nx\r\n");
    fake_delay recorder;
    scoped_install record(delay_seam, recorder);
    run("showstop.exe Intro.wav");
    ASSERT_FALSE(recorder.calls.empty()) << c.line_one;
    EXPECT_EQ(recorder.calls.front().count, c.char_pause) << c.line_one;
  }
}

TEST_F(ShowstopRun, JobFileIsRewrittenBeforeTheKeyWaitAndThePlayerClosedAfterIt) {
  folder.write("match.tmp", "0\r\n0\r\none\r\n");
  desktop.windows = {{11, "C:\\showstop.exe"}, {44, "WINAMP"}};
  std::vector<std::string> job_file_at_sleep;
  std::vector<size_t> requests_at_sleep;
  at_each_sleep = [&] {
    job_file_at_sleep.push_back(folder.read("match.tmp"));
    requests_at_sleep.push_back(desktop.requests.size());
  };
  run("showstop.exe song.mp3");  // the default command: no window wait, so every sleep is the key wait's
  ASSERT_EQ(clock.sleeps, waited_five_ms);
  EXPECT_EQ(job_file_at_sleep, std::vector<std::string>(5, " 2 \r\n"));
  // Started, console to the front; closed and the sound stopped only after the key.
  EXPECT_EQ(requests_at_sleep, std::vector<size_t>(5, 2));
  EXPECT_EQ(desktop.requests, (std::vector<text>{"start mplayer /play /close song.mp3", "foreground 11",
                                                  "close 44", "sound "}));
}

TEST_F(ShowstopRun, KeyPressedDuringTheTextIsLeftForTheKeyWait) {
  folder.write("match.tmp", "0\r\n0\r\n");  // no text lines, so no key polls
  screen.push_key('x', 0x2D);
  run("showstop.exe Intro.wav");
  EXPECT_EQ(key_wait_sleeps(), (std::vector<uint32_t>{1}));  // the pending key ended the wait at once
  EXPECT_EQ(screen.events_waiting(), 0u);
}

TEST_F(ShowstopRun, JobFileThatCannotBeReadEndsTheTextAtOnceAndIsCreated) {
  screen.cursor_at = {0, 11};
  run("showstop.exe Intro.wav");
  EXPECT_EQ(folder.read("match.tmp"), " 12 \r\n");
  EXPECT_EQ(key_wait_sleeps(), waited_five_ms);
  EXPECT_EQ(desktop.sounds.size(), 2u);
}

}  // namespace
