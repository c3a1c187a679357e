// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/jobcheck.hpp"

#include "common/program/command_line.hpp"
#include "jobcheck/build_facts.hpp"
#include "jobcheck/quoting.hpp"

namespace {

// Reads jobcheck's command tail, decides what was asked for and gives the exit code. jobcheck_run
// cuts off the first word, answers the help and version words itself and hands showstop or
// webfetch to its check. A command line that fits none of these goes through wrong, which puts the
// reason and the usage text in the error report.
const text program_extension = ".exe";

// Gives the exit code back, so that a caller can report and leave in one return statement.
int wrong(const text& why, report& err) {
  err.line("jobcheck: " + why);
  usage_lines(err);
  return wrong_command_line;
}

}  // namespace

text program_named(const text& word) {
  text name = text_lower(word);
  // The name must be longer than the extension, which also keeps the subtraction from wrapping
  // below zero. "WEBFETCH.EXE", lower-cased to 12 characters, is compared from position 8 and cut
  // to "webfetch"; ".exe" alone stays whole.
  if (name.size() > program_extension.size() &&
      name.compare(name.size() - program_extension.size(), text::npos, program_extension) == 0) {
    name.resize(name.size() - program_extension.size());
  }
  return name;
}

void usage_lines(report& out) {
  // Every line is narrower than an 80-column console, whose last column would wrap.
  out.line("usage: jobcheck showstop MEDIA-NAME");
  out.line("       jobcheck webfetch");
  out.line("       jobcheck --help | -h | /?");
  out.line("       jobcheck --version | -V");
  out.line("Run in a job folder, jobcheck tells what a run of showstop (with MEDIA-NAME as");
  out.line("its command line) or of webfetch would do there, and why, without doing it: no");
  out.line("file is created, written or deleted, no program is started, no window is");
  out.line("touched and no connection is made. The program's name may be given in any");
  out.line("letter case, with or without .exe.");
  out.line("showstop and webfetch have no options and print nothing. Every word after");
  out.line("showstop is the media name (showstop --help starts a player for \"--help\"), and");
  out.line("webfetch ignores its words. A run of either makes or rewrites its job file and");
  out.line("other files in its folder and the one above, and starts a player or connects:");
  out.line("try them in a scratch folder, or ask jobcheck first.");
  out.line("--version: the version of the programs, the build (Windows or Linux) and the");
  out.line("commit it was built from.");
  out.line("Exit code: 0 the run would go as planned, 1 it would miss part of its job, 2 a");
  out.line("wrong command line.");
}

void version_lines(report& out) {
  out.line(text("jobcheck, of ") + programs_name + " " + programs_version);
  out.line(text("build: ") + build_name);
  out.line(text("commit: ") + build_commit);
}

int jobcheck_run(const text& tail, const machine_facts& machine, report& out, report& err) {
  // The word and what follows it, cut as a program's command line is cut after the program's
  // name: for showstop exactly the tail that showstop itself would be given.
  const command_parts parts = split_program_and_tail(tail);
  const text& word = parts.name;
  const text& rest = parts.tail;
  // The options are compared as typed, before any lower-casing: "-V" gives the version, while "-v"
  // ends as an unknown program.
  if (word == "--help" || word == "-h" || word == "/?") {
    if (!rest.empty()) return wrong("nothing may follow " + word, err);
    usage_lines(out);
    return run_as_planned;
  }
  if (word == "--version" || word == "-V") {
    if (!rest.empty()) return wrong("nothing may follow " + word, err);
    version_lines(out);
    return run_as_planned;
  }
  const text program = program_named(word);
  // The rest goes on unchecked, even when empty or when it looks like an option, since all of it
  // belongs to showstop.
  if (program == "showstop") return check_showstop(rest, machine, out);
  if (program == "webfetch") {
    if (!rest.empty())
      return wrong("webfetch reads no command line: nothing may follow webfetch", err);
    return check_webfetch(out);
  }
  if (word.empty()) return wrong("no program named: showstop or webfetch", err);
  // Quotes the word as it was typed, not the lower-cased name used for the comparison.
  return wrong("unknown program " + shown(word) + ": showstop or webfetch", err);
}
