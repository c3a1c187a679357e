// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// jobcheck: says what showstop or webfetch would do in the current folder, without doing it.
// The programs' start-up without the console (no raw keys, no colours, no cursor request); the
// checks run the programs' flows on dry devices of their own; plain lines on standard output,
// kept within the width of a console or terminal there.
#include <cstdio>

#include "common/files/files.hpp"
#include "common/program/command_line.hpp"
#include "common/program/program.hpp"
#include "common/time/clock.hpp"
#include "common/time/stopwatch.hpp"
#include "fetcher/net.hpp"
#include "jobcheck/jobcheck.hpp"
#include "jobcheck/output_width.hpp"
#include "presenter/program_search.hpp"

namespace {

// The devices the checks read through: all but the console, which jobcheck leaves as it is.
device_seam* const jobcheck_devices[] = {&command_line_seam, &files_seam,          &clock_seam,
                                         &stopwatch_seam,    &program_search_seam, &net_seam};

void print(std::FILE* stream, const report& lines, int width) {
  for (const text& line : lines.lines) {
    for (const text& piece : wrapped(line, width)) {
      std::fwrite(piece.data(), 1, piece.size(), stream);
      std::fputc('\n', stream);
    }
  }
}

}  // namespace

int main() {
  program_start(jobcheck_devices);

  // The presenter's console, as its own console device finds and sizes it (standard output,
  // else standard error); none, and the size assumed, where neither is a console.
  machine_facts machine;
  console_device& console = platform_console_device();
  if (console.present()) {
    const console_size size = console.size();
    machine.console_columns = size.columns;
    machine.console_rows = size.rows;
    machine.columns_from_console = true;
  }
  machine.measure_delay = measure_delay_loop;

  report out;
  report err;
  const int code = jobcheck_run(command_tail(), machine, out, err);
  print(stdout, out, output_line_width(console_columns_of(output_stream::standard_output)));
  print(stderr, err, output_line_width(console_columns_of(output_stream::standard_error)));
  std::fflush(stdout);
  std::fflush(stderr);
  program_exit(jobcheck_devices, code);
}
