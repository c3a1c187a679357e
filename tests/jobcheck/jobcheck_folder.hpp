// One run of jobcheck's checks in a job folder of its own, as the program makes it: the
// platform's files behind the read-only device, and fakes for the desktop, the network, the
// console and the clock, which record whatever is asked of them. What was printed, the exit
// code, and whether the folder (the job folder and the one above it) stayed byte for byte the
// same are what a test looks at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/files/os_files.hpp"
#include "fake_clock.hpp"
#include "fake_console.hpp"
#include "fake_desktop.hpp"
#include "fake_net.hpp"
#include "jobcheck/jobcheck.hpp"
#include "jobcheck/read_only_files.hpp"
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

struct jobcheck_folder {
  // The job folder is <root>/work, the current directory while this lives; "..\zol.cnf" is
  // <root>/zol.cnf.
  scratch_folder folder{scratch_folder::entered_work};
  read_only_files files{platform_os_files_device()};
  scoped_device<os_files_device> use_files{os_files_seam, files};
  fake_desktop desktop;
  scoped_device<desktop_device> use_desktop{desktop_seam, desktop};
  fake_net net;
  scoped_device<net_device> use_net{net_seam, net};
  fake_console screen{80, 25};
  scoped_console_device use_screen{screen};
  fake_clock clock;
  scoped_device<clock_device> use_clock{clock_seam, clock};

  report out;
  report err;

  std::filesystem::path root() const { return folder.path().parent_path(); }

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
  // What the run asked of the devices below the checks, beyond reading: nothing, when empty.
  std::vector<std::string> requests_made() const {
    std::vector<std::string> made;
    if (files.refused() != 0)
      made.push_back("files: " + std::to_string(files.refused()) + " refused");
    for (const text& request : desktop.requests) made.push_back("desktop: " + request);
    if (desktop.walks != 0) made.push_back("desktop: a walk over the windows");
    if (!desktop.examined.empty()) made.push_back("desktop: a window title read");
    for (const text& step : net.log) {
      if (step != "start" && step != "stop") made.push_back("net: " + step);
    }
    if (screen.steps != 0 || screen.starts != 1 || screen.flushes != 0)
      made.push_back("console used");
    if (!clock.sleeps.empty()) made.push_back("clock: a sleep");
    return made;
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

// What every table row wants of a run: its lines and exit code, nothing on standard error, the
// folder as it was and nothing asked of the desktop.
inline void expect_row_outcome(const jobcheck_folder& run, int code, const std::string& lines,
                               int exit_code, const std::string& name) {
  EXPECT_EQ(run.out.lines, lines_of(lines)) << name << ", printed:\n" << block_of(run.out.lines);
  EXPECT_EQ(code, exit_code) << name;
  EXPECT_TRUE(run.err.lines.empty()) << name;
  EXPECT_TRUE(run.folder_unchanged()) << name;
  EXPECT_EQ(run.requests_made(), std::vector<std::string>()) << name;
}
