// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The wording of the rules the checks tell: what a file error number means, what plays a
// sound, why a line holding an LF tells of LF line ends, and the line of a job file that could
// not be opened.
#pragma once

#include <vector>

#include "common/text/text.hpp"
#include "jobcheck/report.hpp"
#include "presenter/program_search.hpp"

// What a file error number means, in a few words.
text file_error_text(int error);
// A file error as the lines tell it: "error 75, access refused (EACCES)", the system's name of
// the reason it was mapped from in brackets when a system call gave it (reason not 0).
text file_error_words(int error, int reason);
// What plays a sound: the program the desktop starts, else the system's sound service.
text sound_player_words(const sound_search& search);
// Why a line holding an LF tells of a file whose lines end at LF.
extern const text lf_rule;
// The line of a job file that could not be opened with `error` (missing, or refused) for the
// system's `reason`, ending in what the run would make of that, and the reason the run would do
// nothing useful.
void unopened_job_file_line(report& out, const text& name, int error, int reason,
                            const text& consequence, std::vector<text>& why_not);
