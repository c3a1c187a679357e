// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The lines of what a dry run's devices recorded about the files: one "afterwards:" line (and
// the bytes' line) for each file the run would make, change, delete or was refused.
#pragma once

#include <vector>

#include "jobcheck/dry_files.hpp"
#include "jobcheck/report.hpp"
#include "jobcheck/quoting.hpp"
#include "jobcheck/rule_wording.hpp"

// A refusal as the lines tell it: the request, the error number and what it means.
text refusal_text(const file_refusal& refusal);
// The line of one file; nothing for a file whose opens changed nothing.
void file_fate_lines(report& out, const file_fate& fate);
// The lines of every file, in the order the run first asked to change them.
void file_fate_lines(report& out, const std::vector<file_fate>& fates);
// True when the run would leave the file holding bytes (made or changed, not refused).
bool file_is_written(const file_fate* fate);
// Why a result file is not written: "HOLDING could not be written to NAME", and the first
// refusal the files recorded of it, else the error the run met (and the system's reason).
text unwritten_why(const text& holding, const text& name, const file_fate* fate, int error,
                   int reason);
