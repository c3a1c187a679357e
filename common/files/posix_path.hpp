// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The programs' file names in the form POSIX calls take: on Linux the programs stand in for
// Windows ones, and "\\" separates folders, as in "..\zol.cnf".
#pragma once

#include "common/text/text.hpp"

// The name with every "\\" turned into "/"; nothing else changes.
text posix_path(const text& name);
