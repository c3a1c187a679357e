// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// One run of jobcheck's checks in a job folder of its own: the platform's files, and fakes for
// the desktop, the network, the console, the clock and the delay loop below jobcheck's dry
// devices. The fakes record whatever reaches them, so a dry device that lets an effect through
// shows there; the folder (the job folder and the one above it) must stay byte for byte the
// same. What was printed and the exit code are what a test looks at.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/files/files.hpp"
#include "fake_clock.hpp"
#include "fake_console.hpp"
#include "fake_desktop.hpp"
#include "fake_net.hpp"
#include "jobcheck/jobcheck.hpp"
#include "system_reasons.hpp"
#include "fake_delay.hpp"
#include "tests/support/scratch_folder.hpp"

// Every file and folder below a folder, with the files' bytes.
inline std::map<std::string, std::string> folder_snapshot(const std::filesystem::path& root) {
  std::map<std::string, std::string> snapshot;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
    snapshot[name] =
        entry.is_directory() ? std::string("<folder>") : file_bytes(entry.path().string());
  }
  return snapshot;
}

// The delay loop's speed in the tables: 1000 passes per ms, measured in 75 ms.
inline delay_measurement table_speed() { return delay_measurement{1000.0, 75.0}; }

// The PATH for the life of the scope: the job folder alone, where a test puts the programs a
// start may find (the Windows search looks in the current folder anyway).
class path_of_the_folder {
 public:
  path_of_the_folder() {
    const char* before = std::getenv("PATH");
    had_ = before != nullptr;
    if (had_) before_ = before;
    set(std::filesystem::current_path().string());
  }
  ~path_of_the_folder() {
    if (had_) set(before_);
  }
  // putenv keeps the text it is given: each setting's text stays for the test program's life.
  static void set(const std::string& value) {
    static std::vector<std::unique_ptr<std::string>> settings;
    settings.push_back(std::make_unique<std::string>("PATH=" + value));
    putenv(&(*settings.back())[0]);
  }

 private:
  bool had_ = false;
  std::string before_;
};

constexpr size_t keys_typed_ahead = 256;
inline fake_console typed_ahead_console() {
  fake_console screen(80, 25);
  for (size_t i = 0; i < keys_typed_ahead; ++i) screen.push_key('x', 0x2D);
  return screen;
}

// The bytes of a program file of the platform: a copy of the system's command interpreter on
// Windows, a shell script (made executable) elsewhere.
inline std::string program_bytes() {
  static const std::string windows_program = "C:\\windows\\system32\\cmd.exe";
  static const std::string bytes =
      file_present(windows_program) ? file_bytes(windows_program) : std::string("#!/bin/sh\n");
  return bytes;
}

struct jobcheck_folder {
  // The job folder is <root>/work, the current directory while this lives; "..\zol.cnf" is
  // <root>/zol.cnf.
  scratch_folder folder{scratch_folder::entered_work};
  path_of_the_folder path;
  fake_desktop desktop;
  scoped_install<desktop_device> use_desktop{desktop_seam, desktop};
  fake_net net;
  scoped_install<net_device> use_net{net_seam, net};
  // Keys typed ahead: they stay for the next program (and a run that wrongly reads the real
  // console ends its key wait on one of them instead of hanging).
  fake_console screen = typed_ahead_console();
  scoped_console_device use_screen{screen};
  fake_clock clock;
  scoped_install<clock_device> use_clock{clock_seam, clock};
  fake_delay delay;
  scoped_install<delay_device> use_delay{delay_seam, delay};

  report out;
  report err;

  std::filesystem::path root() const { return folder.path().parent_path(); }

  // A program file that a start finds: NAME on Linux (executable), NAME.exe for Windows (the
  // bytes of a program file's header: the system takes it for a program without running it).
  void program(const std::string& name) {
    for (const std::string& file : {name, name + ".exe"}) {
      folder.write(file, program_bytes());
      std::filesystem::permissions(file, std::filesystem::perms::owner_all |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    }
  }

  // Runs jobcheck with its command tail; gives the exit code.
  int run(const text& tail, const machine_facts& machine) {
    out = report();
    err = report();
    before_ = folder_snapshot(root());
    const int code = jobcheck_run(tail, machine, out, err);
    after_ = folder_snapshot(root());
    return code;
  }
  int run(const text& tail) {
    machine_facts machine;
    machine.measure_delay = table_speed;
    return run(tail, machine);
  }

  bool folder_unchanged() const { return before_ == after_; }
  // What reached the devices below the dry ones, beyond reading and looking up: nothing, when
  // empty.
  std::vector<std::string> requests_made() const {
    std::vector<std::string> made;
    for (const text& request : desktop.requests) made.push_back("desktop: " + request);
    for (const text& step : net.log) {
      if (step != "start" && step != "stop") made.push_back("net: " + step);
    }
    if (screen.steps != 0 || screen.flushes != 0) made.push_back("console used");
    if (screen.events_waiting() != keys_typed_ahead) made.push_back("console: keys taken");
    if (!clock.sleeps.empty()) made.push_back("clock: a sleep");
    if (delay.passes_run != 0) made.push_back("delay: passes run");
    return made;
  }
  // True when the line was printed.
  bool said(const text& line) const {
    return std::find(out.lines.begin(), out.lines.end(), line) != out.lines.end();
  }

 private:
  std::map<std::string, std::string> before_;
  std::map<std::string, std::string> after_;
};

// The lines of a block of text, one a line, without the last line end.
inline std::vector<text> lines_of(const std::string& block) {
  std::vector<text> lines;
  size_t start = 0;
  while (start < block.size()) {
    size_t end = block.find('\n', start);
    if (end == std::string::npos) end = block.size();
    lines.push_back(block.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The lines as one block, one a line: what a table's row holds, for a failure's message.
inline std::string block_of(const std::vector<text>& lines) {
  std::string block;
  for (const text& line : lines) block += line + "\n";
  return block;
}

// What every table row wants of a run: the lines it is about among those printed, its exit
// code, nothing on standard error, the folder as it was and nothing let through to the devices.
inline void expect_row_outcome(const jobcheck_folder& run, int code, const std::string& lines,
                               int exit_code, const std::string& name) {
  for (const text& line : lines_of(with_system_reasons(lines))) {
    EXPECT_TRUE(run.said(line)) << name << ": missing the line\n"
                                << line << "\nprinted:\n"
                                << block_of(run.out.lines);
  }
  EXPECT_EQ(code, exit_code) << name << ", printed:\n" << block_of(run.out.lines);
  EXPECT_TRUE(run.err.lines.empty()) << name;
  EXPECT_TRUE(run.folder_unchanged()) << name;
  EXPECT_EQ(run.requests_made(), std::vector<std::string>()) << name;
}
