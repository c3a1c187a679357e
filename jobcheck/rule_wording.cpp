// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/rule_wording.hpp"

#include "common/files/errors.hpp"
#include "common/text/number.hpp"
#include "jobcheck/system_error_name.hpp"

// Holds phrases that the checks share. file_error_text maps an error number to words,
// file_error_words puts the number before them and a system name after, and unopened_job_file_line
// uses that for a job file that is there but would not open. The last also appends a shorter
// reason to why_not, a list its caller owns.
text file_error_text(int error) {
  switch (error) {
    case error_file_not_found: return "file not found";
    case error_path_not_found: return "folder not found";
    case error_permission_denied: return "held open by another program";
    case error_access: return "access refused";
    case error_bad_file_name: return "not a usable file name";
    default: return "file error";
  }
}

text file_error_words(int error, int reason) {
  text words = "error " + integer_text(error) + ", " + file_error_text(error);
  // An empty name leaves the brackets out.
  const text name = system_error_name(reason);
  if (!name.empty()) words += " (" + name + ")";
  return words;
}

text sound_player_words(const sound_search& search) {
  return search.player_program.empty() ? text("the sound service") : search.player_program;
}

// The extern declaration in the header gives this const external linkage; without it the name
// would be private to this file.
const text lf_rule =
    "lines end at CR (or CR LF), so a file whose lines end at LF alone reads as one line";

void unopened_job_file_line(report& out, const text& name, int error, int reason,
                            const text& consequence, std::vector<text>& why_not) {
  // Not found, or a folder of its name not found: there is no such file.
  if (error == error_file_not_found || error == error_path_not_found) {
    out.line("job file: " + name + " does not exist: " + consequence);
    why_not.push_back("there is no job file " + name);
  } else {
    out.line("job file: " + name + " cannot be read: " + file_error_words(error, reason) + ": " +
             consequence);
    why_not.push_back("the job file " + name + " cannot be read");
  }
}
