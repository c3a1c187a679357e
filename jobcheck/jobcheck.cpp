#include "jobcheck/jobcheck.hpp"

#include "common/process/command_line.hpp"

namespace {

// The first word of the tail: up to its first byte of 0x20 or below, as a program name ends.
text first_word(const text& tail) {
  size_t end = 0;
  while (end < tail.size() && static_cast<unsigned char>(tail[end]) > 0x20) ++end;
  return tail.substr(0, end);
}

int wrong(const text& why, report& err) {
  err.line("jobcheck: " + why);
  usage_lines(err);
  return wrong_command_line;
}

}  // namespace

void usage_lines(report& out) {
  out.line("usage: jobcheck showstop MEDIA-NAME");
  out.line("       jobcheck webfetch");
  out.line("       jobcheck --help");
  out.line("Run in a job folder, jobcheck says what a run of showstop (with MEDIA-NAME as its");
  out.line("command line) or of webfetch would do there, and why, without doing it: no file is");
  out.line("created, written or deleted, no program is started, no window is touched and no");
  out.line("connection is made.");
  out.line("Exit code: 0 the run would go as planned, 1 it would do nothing useful, 2 a wrong");
  out.line("command line.");
}

int jobcheck_run(const text& tail, const machine_facts& machine, report& out, report& err) {
  const text word = first_word(tail);
  // What follows the word, cut as a program's command line is cut after the program's name:
  // for "showstop" exactly the tail that showstop itself would be given.
  const text rest = cut_command_tail(tail);
  if (word == "--help" || word == "-h" || word == "/?") {
    if (!rest.empty()) return wrong("nothing may follow " + word, err);
    usage_lines(out);
    return run_as_planned;
  }
  if (word == "showstop") return check_showstop(rest, machine, out);
  if (word == "webfetch") {
    if (!rest.empty())
      return wrong("webfetch reads no command line: nothing may follow webfetch", err);
    return check_webfetch(out);
  }
  if (word.empty()) return wrong("no program named: showstop or webfetch", err);
  return wrong("unknown program " + shown(word) + ": showstop or webfetch", err);
}
