// jobcheck: what a run of showstop or webfetch in the current folder would do, and why, told in
// plain lines, without doing it. Every decision it reports is taken by the programs' own code.
#pragma once

#include "common/text/text.hpp"
#include "jobcheck/delay_measure.hpp"
#include "jobcheck/report.hpp"

// Exit codes.
enum : int {
  run_as_planned = 0,    // a player or sound would start, or a fetch would be sent
  run_does_nothing = 1,  // no job file, an empty URL, no fetch, no player command of its own
  wrong_command_line = 2,
};

// Where no console tells the width: the width of a standard console window.
constexpr int assumed_console_columns = 80;

// What the checks take from the machine they run on.
struct machine_facts {
  int console_columns = assumed_console_columns;
  bool columns_from_console = false;  // false: standard output is no console, the width assumed
  // Measures the delay loop; called only when a pause is to be told in milliseconds.
  delay_measurement (*measure_delay)() = nullptr;
};

// The run for jobcheck's command tail: the lines for standard output in `out`, those for
// standard error (a wrong command line) in `err`. Gives the exit code.
int jobcheck_run(const text& tail, const machine_facts& machine, report& out, report& err);

// The usage text.
void usage_lines(report& out);

// `jobcheck showstop MEDIA-NAME`, with showstop's command tail as the presenter cuts it.
int check_showstop(const text& tail, const machine_facts& machine, report& out);
// `jobcheck webfetch`.
int check_webfetch(report& out);
