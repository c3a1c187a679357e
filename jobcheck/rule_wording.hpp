// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The wording of the rules that both checks tell: what a file error number means, why a line
// holding an LF tells of LF line ends, and the line of a job file that could not be opened.
#pragma once

#include <vector>

#include "common/text/text.hpp"
#include "jobcheck/report.hpp"

// What a file error number means, in a few words.
text file_error_text(int error);
// Why a line holding an LF tells of a file whose lines end at LF.
extern const text lf_rule;
// The line of a job file that could not be opened with `error` (missing, or refused), ending in
// what the run would make of that, and the reason the run would do nothing useful.
void unopened_job_file_line(report& out, const text& name, int error, const text& consequence,
                            std::vector<text>& why_not);
