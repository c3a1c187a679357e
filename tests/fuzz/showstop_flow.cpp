// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// The presenter's whole run (showstop_main) on jobcheck's dry devices, and jobcheck's telling
// of it (jobcheck_run), over a folder the input makes, with the fakes of fake_machine.hpp below.
// The run plays the sound or starts one player, never both; always stops the sound at the end;
// waits for the one key the dry console answers; hands the job file back as one row line when
// it may write it; and nothing reaches the devices below. jobcheck gives exit code 0 or 1 and
// lines without control bytes.
//
// The input, in the form of fake_machine.hpp:
//   fields  1 the command tail (what follows "showstop "), 2 the job file match.tmp,
//           3 the settings file ..\zol.cnf, 4 the titles of the desktop's windows, one a line
//           (ended by LF), the rest of the input ignored;
//   choices from the end: a byte of folder bits (bits 0-2 the job file's file_state, 3-5 the
//           settings file's, 6 the folder above is read-only, 7 the desktop has windows), a byte
//           of desktop bits (bit 0 a file of the media name exists, 1 the windows appear from
//           the third look on, 2 jobcheck has the console's size rather than an assumed one,
//           3 the job folder is read-only, 4 every start finds its program file, 5 aplay is
//           found, 6 the sound's file is found, 7 else the system's default sound plays),
//           the console's columns (1 + byte % 200) and rows (1 + byte % 100), and four bytes
//           of the time of day in ms (little-endian, taken modulo a day).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/program/command_line.hpp"
#include "fake_command_line.hpp"
#include "common/text/text.hpp"
#include "jobcheck/dry_run.hpp"
#include "jobcheck/jobcheck.hpp"
#include "presenter/showstop.hpp"
#include "presenter/typewriter.hpp"
#include "tests/fuzz/fake_machine.hpp"

namespace {

struct showstop_input {
  text tail;
  text job;
  text settings;
  std::vector<text> titles;
  uint8_t folder_bits = 0;
  uint8_t desktop_bits = 0;
  int columns = 80;
  int rows = 25;
  uint32_t time_ms = 0;
};

showstop_input read_input(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  showstop_input in;
  in.folder_bits = input.ConsumeIntegral<uint8_t>();
  in.desktop_bits = input.ConsumeIntegral<uint8_t>();
  in.columns = 1 + input.ConsumeIntegral<uint8_t>() % 200;
  in.rows = 1 + input.ConsumeIntegral<uint8_t>() % 100;
  in.time_ms = input.ConsumeIntegral<uint32_t>() % 86400000u;
  in.tail = input.ConsumeRandomLengthString();
  in.job = input.ConsumeRandomLengthString();
  in.settings = input.ConsumeRandomLengthString();
  const text titles = input.ConsumeRandomLengthString();
  size_t start = 0;
  while (start < titles.size()) {
    size_t end = titles.find('\n', start);
    if (end == text::npos) end = titles.size();
    in.titles.push_back(titles.substr(start, end - start));
    start = end + 1;
  }
  return in;
}

// The folder and the desktop the input describes, on the fake machine.
void make_folder(const showstop_input& in, fake_machine& machine) {
  machine.place(showstop_job_file_name, file_state_of(in.folder_bits), in.job);
  machine.place(settings_file_name, file_state_of(in.folder_bits >> 3), in.settings);
  if ((in.folder_bits & 0x40) != 0) machine.files.read_only.insert("..");
  if ((in.desktop_bits & 8) != 0) machine.files.read_only.insert(".");
  if ((in.desktop_bits & 0x10) != 0) machine.search.program_file = "/opt/player/bin/player";
  sound_search& sound = machine.search.sound;
  sound.player_program = "aplay";
  sound.player_found = (in.desktop_bits & 0x20) != 0;
  if (sound.player_found) sound.player_file = "/usr/bin/aplay";
  if ((in.desktop_bits & 0x40) != 0) sound.file = in.tail;
  sound.default_sound_instead = sound.file.empty() && (in.desktop_bits & 0x80) != 0;
  machine.desktop.windows_exist = (in.folder_bits & 0x80) != 0;
  if ((in.desktop_bits & 1) != 0 && machine.files.contents.count(in.tail) == 0) {
    machine.place(in.tail, file_state::present, "RIFF");
  }
  if (machine.desktop.windows_exist) {
    window_handle handle = 100;
    for (const text& title : in.titles) {
      machine.desktop.windows.push_back(
          fake_window{handle++, title, (in.desktop_bits & 2) != 0 ? 3 : 1});
    }
  }
  machine.clock.set(time_of_day(in.time_ms));
  machine.seal();
}

// A row line as the run hands it back: the row's print form (1 to 256) and CR LF.
bool is_row_line(const text& bytes) {
  if (bytes.size() < 5 || bytes[0] != ' ' || bytes.compare(bytes.size() - 3, 3, " \r\n") != 0) {
    return false;
  }
  const text digits = bytes.substr(1, bytes.size() - 4);
  if (digits.find_first_not_of("0123456789") != text::npos || digits[0] == '0') return false;
  const int row = std::atoi(digits.c_str());
  return row >= 1 && row <= 256;
}

void check_run(const showstop_input& in, const fake_machine& machine, const text& tail,
               dry_run& run) {
  // One media step, then the sound stopped at the end: a wave file's sound or a player's start.
  const std::vector<dry_sound>& sounds = run.desktop.sounds();
  FUZZ_CHECK(!sounds.empty() && sounds.back().name.empty());
  const bool wave = text_lower(tail).find(".wav") != text::npos;
  if (wave) {
    FUZZ_CHECK(sounds.size() == 2 && sounds.front().name == tail);
    FUZZ_CHECK(run.desktop.starts().empty());
  } else {
    FUZZ_CHECK(sounds.size() == 1);
    FUZZ_CHECK(run.desktop.starts().size() == 1);
    const text& command = run.desktop.starts()[0].command_line;
    FUZZ_CHECK(command.find(tail) != text::npos);
  }
  // No key comes while the text is typed, so the run always waits for one.
  FUZZ_CHECK(run.console.key_waits() == 1);
  const console_position at = run.console.cursor();
  FUZZ_CHECK(at.row >= 0 && at.row < in.rows && at.column >= 0 && at.column < in.columns);

  // The job file, where the run may write it, is the one row line.
  const file_fate* job = run.files.fate_of(showstop_job_file_name);
  if (machine.writable(showstop_job_file_name)) {
    FUZZ_CHECK(job != nullptr && job->exists_after && is_row_line(job->after));
  } else {
    FUZZ_CHECK(job == nullptr || !job->changed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const showstop_input in = read_input(data, size);
  // The typing values are the process's: each input starts from the program's start value.
  delay_scale = 0.0f;
  {
    fake_machine machine;
    make_folder(in, machine);
    {
      dry_run run(in.columns, in.rows);
      // The tail as the presenter cuts it from its command line (spaces after the name dropped).
      fake_command_line given("showstop " + in.tail);
      scoped_install use_given(command_line_seam, given);
      FUZZ_CHECK(showstop_main() == 0);
      check_run(in, machine, command_tail(), run);
    }
    machine.check_untouched();
  }

  delay_scale = 0.0f;
  fake_machine machine;
  make_folder(in, machine);
  machine_facts facts;
  facts.console_columns = in.columns;
  facts.console_rows = in.rows;
  facts.columns_from_console = (in.desktop_bits & 4) != 0;
  facts.measure_delay = [] { return delay_measurement{1000.0, 75.0}; };
  report out;
  report err;
  const int code = jobcheck_run("showstop " + in.tail, facts, out, err);
  FUZZ_CHECK(code == run_as_planned || code == run_misses_part);
  FUZZ_CHECK(err.lines.empty() && !out.lines.empty());
  check_plain_lines(out);
  machine.check_untouched();
  return 0;
}
