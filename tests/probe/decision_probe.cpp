// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The decision probe: runs the shared primitives and the programs' pure decisions over a corpus
// generated from a fixed seed and writes one printable line per case to the file named by its
// command line. The host build and the Windows build must write the same bytes.
//
//   decision_probe OUTPUT
#include <fstream>

#include "common/program/command_line.hpp"
#include "common/console/console.hpp"
#include "common/files/files.hpp"
#include "common/program/program.hpp"
#include "common/time/clock.hpp"
#include "common/time/stopwatch.hpp"
#include "probe_support.hpp"

namespace {

int probe_main() {
  probe_random random(0x5EED0F5A0E5107ull);
  probe_output out;
  probe_text_to_number(random, out);
  probe_number_to_text(random, out);
  probe_rounding(random, out);
  probe_busy_delay(random, out);
  probe_text_cuts(random, out);
  probe_command_tail(random, out);
  probe_split_url(random, out);
  probe_close_rule(random, out);
  probe_players(random, out);
  probe_settings_lookup(random, out);
  out.line({"cases", integer_text(static_cast<int64_t>(out.lines()))});

  std::ofstream file(command_tail(), std::ios::binary | std::ios::trunc);
  file << out.all();
  return file.good() ? 0 : 1;
}

}  // namespace

// Started as the programs are, so that it runs under the same start-up.
// The devices of the program, started in this order and stopped in the reverse order.
device_seam* const probe_devices[] = {&command_line_seam, &files_seam, &console_seam, &clock_seam,
                                      &stopwatch_seam};

int main() { run_program(probe_main, probe_devices); }
