// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The system's own name of the reason a file call was refused, as the file device reported it
// beside the file error number it mapped the reason to: "EACCES" (Linux's errno names),
// "ERROR_ACCESS_DENIED" (Windows' error codes).
#pragma once

#include "common/text/text.hpp"

// The name of a system reason; "system error N" for one without a known name; empty for 0 (no
// system call gave the refusal: the dry device answered from what it knows).
text system_error_name(int reason);
