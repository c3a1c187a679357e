// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// jobcheck: what a run of showstop or webfetch in the current folder would do, and why, told in
// plain lines, without doing it. The program's own flow runs on dry devices (dry_run.hpp) that
// record what it would do; every decision told is taken by the programs' own code.
#pragma once

#include "common/console/console.hpp"
#include "common/text/text.hpp"
#include "jobcheck/delay_measure.hpp"
#include "jobcheck/report.hpp"

// Exit codes.
enum : int {
  run_as_planned = 0,   // a player or sound would start and the text be typed, or the body stored
  run_misses_part = 1,  // the run would miss part of its job: the why lines say which
  wrong_command_line = 2,
};

// What the checks take from the machine they run on.
struct machine_facts {
  int console_columns = assumed_console_size.columns;
  int console_rows = assumed_console_size.rows;
  bool columns_from_console = false;  // false: there is no console, the size assumed
  // Measures the delay loop; called only when a pause is to be told in milliseconds.
  delay_measurement (*measure_delay)() = nullptr;
};

// The run for jobcheck's command tail: the lines for standard output in `out`, those for
// standard error (a wrong command line) in `err`. Gives the exit code.
int jobcheck_run(const text& tail, const machine_facts& machine, report& out, report& err);

// The program a name on jobcheck's command line stands for: the name in any letter case, with
// or without ".exe" ("ShowStop", "WEBFETCH.EXE"): "showstop", "webfetch", or the name lower-cased.
text program_named(const text& word);

// The usage text.
void usage_lines(report& out);
// What `jobcheck --version` prints: the programs' version, the build and its commit.
void version_lines(report& out);

// `jobcheck showstop MEDIA-NAME`, with showstop's command tail as the presenter cuts it.
int check_showstop(const text& tail, const machine_facts& machine, report& out);
// `jobcheck webfetch`.
int check_webfetch(report& out);

// A pause in loop passes and, measured once (speed, measured) when it has passes, in ms.
text pause_text(int64_t passes, const machine_facts& machine, delay_measurement& speed,
                bool& measured);
