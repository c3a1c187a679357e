// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// The machine below the dry devices in the whole-flow targets (showstop_flow, webfetch_flow):
// every device is a test's fake, in memory, and so is the search for programs and sound files,
// so that no run touches a real file, the network, the console, the clock or a program,
// whatever the input. Fuzz fields are read with FuzzedDataProvider: a text field runs to a
// backslash followed by any other byte (both are taken; a backslash in a field is written
// twice), and the choices are bytes taken from the input's end, the first choice from the very
// last byte. tests/fuzz/flow_corpus.py writes the seeds in this form.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <set>

#include "common/files/errors.hpp"
#include "common/files/files.hpp"
#include "fake_clock.hpp"
#include "fake_console.hpp"
#include "fake_delay.hpp"
#include "fake_desktop.hpp"
#include "fake_files.hpp"
#include "fake_net.hpp"
#include "fake_program_search.hpp"
#include "fake_stopwatch.hpp"
#include "jobcheck/file_identity.hpp"
#include "jobcheck/quoting.hpp"
#include "jobcheck/report.hpp"
#include "tests/fuzz/fuzz_check.hpp"

// What a file of the folder is, chosen by three bits: 0 present, 1 missing, 2 a folder,
// 3 read-only (write opens refused), 4 not to be opened at all; 5 to 7 stand for 0 to 2.
enum class file_state { present, missing, folder, read_only, no_access };

inline file_state file_state_of(uint8_t bits) { return static_cast<file_state>((bits & 7) % 5); }

struct fake_machine {
  fake_files files;
  fake_desktop desktop;
  fake_net net;
  fake_console screen{80, 25};
  fake_clock clock;
  fake_stopwatch stopwatch;
  fake_delay delay;
  fake_program_search search;
  scoped_install<files_device> use_files{files_seam, files};
  scoped_install<desktop_device> use_desktop{desktop_seam, desktop};
  scoped_install<net_device> use_net{net_seam, net};
  scoped_console_device use_screen{screen};
  scoped_install<clock_device> use_clock{clock_seam, clock};
  scoped_install<stopwatch_device> use_stopwatch{stopwatch_seam, stopwatch};
  scoped_install<delay_device> use_delay{delay_seam, delay};
  scoped_install<program_search_device> use_search{program_search_seam, search};

  // Names whose write opens the system refuses (read-only files), and those it refuses every
  // open, with error 75.
  std::set<text> write_refused;
  std::set<text> refused;

  fake_machine() {
    // A key typed ahead: a run that wrongly read the real console would take it instead of
    // waiting for ever, and the check below sees it gone.
    screen.push_key('x', 0x2D);
    // The job folder and the one above it, where the settings file and the close log lie.
    files.folders = {".", ".."};
    // Other spellings of a name reach the same file, as on the system the dry files model.
    files.same_file = [](const text& name) { return file_of(name); };
    files.refusal = [this](const text& name, file_access access, file_creation) {
      const bool writing = access != file_access::read;
      return refused.count(name) != 0 || (writing && write_refused.count(name) != 0)
                 ? int(error_access)
                 : 0;
    };
  }

  // Puts a file of the folder in the given state, with these bytes when it is present.
  // The job folder and the one above it stay as they are.
  void place(const text& spelled, file_state state, const text& bytes) {
    const text name = file_of(spelled);
    if (files.folders.count(name) != 0) return;
    switch (state) {
      case file_state::present:
        files.contents[name] = bytes;
        break;
      case file_state::missing:
        break;
      case file_state::folder:
        files.folders.insert(name);
        break;
      case file_state::read_only:
        files.contents[name] = bytes;
        files.read_only.insert(name);
        write_refused.insert(name);
        break;
      case file_state::no_access:
        files.contents[name] = bytes;
        refused.insert(name);
        break;
    }
  }

  // The name by which the scripts know the file that a name reaches: its identity, relative
  // to the job folder ("webfetch.dat" for ".\webfetch.dat").
  static text file_of(const text& name) {
    const text identity = file_identity(name);
    const text in_folder = file_identity("x");
    const text folder = in_folder.substr(0, in_folder.size() - 1);
    return identity.compare(0, folder.size(), folder) == 0 ? identity.substr(folder.size())
                                                           : identity;
  }

  // True when the run may replace or make a file of the job folder: one that is there and may
  // be written, or one that is missing from a folder that is not read-only.
  bool writable(const text& spelled) const {
    const text name = file_of(spelled);
    if (files.folders.count(name) != 0 || write_refused.count(name) != 0 ||
        refused.count(name) != 0) {
      return false;
    }
    return files.contents.count(name) != 0 || files.read_only.count(".") == 0;
  }

  // Taken once the folder is made: what the checks below compare with.
  void seal() { contents_before_ = files.contents; }

  // Nothing reached the fakes beyond reads, look-ups and questions: no file changed, created
  // or left open, no request of the desktop, no socket, no drawing or key taken from the
  // console, no sleep, no pause.
  void check_untouched() const {
    FUZZ_CHECK(files.contents == contents_before_);
    for (const text& step : files.log) {
      FUZZ_CHECK(step.rfind("write", 0) != 0 && step != "cut" && step.rfind("delete", 0) != 0);
    }
    FUZZ_CHECK(files.open_count() == 0);
    FUZZ_CHECK(desktop.requests.empty() && desktop.end_requests == 0);
    for (const text& step : net.log) FUZZ_CHECK(step == "start" || step == "stop");
    FUZZ_CHECK(screen.steps == 0 && screen.flushes == 0 && screen.events_waiting() == 1);
    FUZZ_CHECK(clock.sleeps.empty());
    FUZZ_CHECK(delay.calls.empty());
    // Every file the run opened was closed: the next run starts from file number 1 again.
    FUZZ_CHECK(free_file_number() == 1);
  }

 private:
  std::map<text, text> contents_before_;
};

// jobcheck's lines hold no control byte: a text of the folder in them is shown in caret form.
inline void check_plain_lines(const report& out) {
  for (const text& line : out.lines) {
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) std::fprintf(stderr, "the line: %s\n", shown(line).c_str());
      FUZZ_CHECK(byte >= 0x20 && byte != 0x7F);
    }
  }
}
