// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// Which names the system takes for one file. A program may spell one file in several ways
// (Windows: any letter case, "/" for "\", ".\" in front, dots and spaces at the end; Linux: the
// name as a POSIX path, "./" in front), and the dry file device keeps one record per file.
#pragma once

#include "common/text/text.hpp"

// The one spelling of every name that reaches the same file: two names are one file when their
// identities are equal. Windows: the full path as the system makes it (GetFullPathNameA), in
// capitals. POSIX: the path from the current folder, without its "." parts and repeated "/".
text file_identity(const text& name);
