// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The presenter's run from start to end: first its plan, made from the command tail, the
// settings file and the job file, then the carrying out of that plan. The plan holds what the
// run decided and why, so that a dry run can tell it without deciding anything again.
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

// True while the job file has a text line left to type; a job file that did not open has none.
bool more_job_lines(const input_file& file);

// The job file as the plan reads it: its two typing values; a missing line reads as empty
// text. The text from line 3 on is read again while it is typed, one line at a time, so that a
// job file of any size takes no more memory than its longest line; the file is not held open
// meanwhile, as a player started in between would hold it too.
struct showstop_job {
  bool opened = false;
  int open_error = 0;       // the error number of the open when it failed
  bool has_first = false;   // line 1 was there
  bool has_second = false;  // line 2 was there
  text first;               // line 1: the char_pause
  text second;              // line 2: the delay scale
  int32_t char_pause = 0;
  float delay_scale = 0.0f;
};
showstop_job read_showstop_job();

// What the typing of the job file's text went through.
struct typed_text {
  int64_t lines = 0;         // text lines typed
  int64_t longest_line = 0;  // the first of the longest, counted from 1 as in the file
  int64_t longest_bytes = 0;
  bool skipped = false;  // the skip key was seen
};

// What a run decides from its inputs, with the reasons: the kind names the extension that
// decided it, the settings search the line of the entry (or why there is none), the media plan
// the player's start, its window wait and its close step.
struct showstop_plan {
  text tail;
  media_kind kind;
  bool settings_looked_up = false;  // only for a kind with a settings key
  settings_search settings;
  media_plan media;
  close_rule close;  // the rule of the close step, when media.close_target is not empty
  showstop_job job;
};
// Makes the plan: looks the kind's entry up in the settings file (which makes a missing one,
// empty) and reads the job file.
showstop_plan plan_showstop(const text& tail);
// Plays the sound or starts the player, types the job file's text (and closes it), hands the
// cursor row back in the job file, waits for a key unless skipped, closes the player and stops
// the sound, all as the plan says.
typed_text carry_out_showstop(const showstop_plan& plan);

// A run as it went: its plan and what the typing went through.
struct showstop_run {
  showstop_plan plan;
  typed_text typed;
};
// The whole run for a command tail: the plan made and carried out.
showstop_run run_showstop(const text& tail);
// run_showstop for the program's command tail. Always 0.
int showstop_main();
