// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The presenter's run from start to end, step by step: colour, media (sound, or the player's
// start, its window wait and the console brought back), the job file read and typed, the row
// handed back, the key wait, the close step and the sound stopped. Each step adds what it
// decided to the plan and what it did, and what the devices answered, to the outcome, so that a
// dry run can tell both without deciding anything again.
#pragma once

#include <cstdint>

#include "common/files/files.hpp"
#include "common/text/text.hpp"
#include "presenter/player_windows.hpp"
#include "presenter/players.hpp"
#include "presenter/settings.hpp"

// The settings file with the players' commands, relative to the current directory.
extern const text settings_file_name;
// The job file in the current directory: two number lines and the text as read, the cursor
// row as left.
extern const text showstop_job_file_name;
// The pause after each text line, in busy_delay counts.
constexpr int32_t pause_after_line = 100000;

// What a run decides as its steps come: the kind names the extension that decided it, the
// settings search the line of the entry (or why there is none), the media plan the player's
// start, its window wait and its close step.
struct showstop_plan {
  text tail;
  media_kind kind;
  bool settings_looked_up = false;  // only for a kind with a settings key
  settings_search settings;
  media_plan media;
  close_rule close;  // the rule of the close step, when media.close_target is not empty
};

// What the media step did.
struct media_outcome {
  bool sound_started = false;    // a wave file: the sound call answered that it plays
  bool program_reached = false;  // a player: its start reached a program file
  bool window_waited = false;    // the window wait was made
  window_wait_end wait_end = window_wait_end::found;  // how it ended, when it was made
  bool console_asked = false;    // the console was asked to the front
  window_handle console_window = 0;  // the window asked; 0 when none holds the console's title
};

// The job file as the typing step read it, and what the typing went through. The text from
// line 3 on is read one line at a time while it is typed, so that a job file of any size takes
// no more memory than its longest line.
struct job_typing {
  bool opened = false;
  int open_error = 0;       // the error number of the open when it failed
  int open_reason = 0;      // the system's reason behind it, 0 for none
  bool has_first = false;   // line 1 was there
  bool has_second = false;  // line 2 was there
  text first;               // line 1: the char_pause
  text second;              // line 2: the delay scale
  int32_t char_pause = 0;
  float delay_scale = 0.0f;
  // The first line read that holds an LF, counted from 1; 0 for none.
  int64_t line_with_lf = 0;
  int64_t lines = 0;         // text lines typed
  int64_t longest_line = 0;  // the first of the longest, counted from 1 as in the file
  int64_t longest_bytes = 0;
  bool skipped = false;  // the skip key was seen
};

// A result file as the run wrote it.
struct file_written {
  bool written = false;
  int error = 0;  // the first error number of its open or writes
};

// What the close step did.
struct close_outcome {
  bool taken = false;         // there was a close target
  window_handle window = 0;   // the window asked to close; 0 when none was chosen
  bool end_asked = false;     // the started program itself was asked to end
  bool end_reached = false;   // and the request reached it
};

struct showstop_outcome {
  media_outcome media;
  job_typing job;
  int row_handed_back = 0;  // the cursor row written into the job file
  file_written hand_back;
  bool key_waited = false;
  close_outcome close;
};

// A run as it went: what it decided and what it did.
struct showstop_run {
  showstop_plan plan;
  showstop_outcome outcome;
};
// The whole run for a command tail.
showstop_run run_showstop(const text& tail);
// run_showstop for the program's command tail. Always 0.
int showstop_main();
