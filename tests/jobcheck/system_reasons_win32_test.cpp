// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// Windows' error codes: CreateFileA refuses a folder with ERROR_ACCESS_DENIED, and any missing
// or unusable folder on the way with ERROR_PATH_NOT_FOUND.
#include "system_reasons.hpp"

const system_reason_names platform_reasons = {"ERROR_SHARING_VIOLATION", "ERROR_ACCESS_DENIED",
                                              "ERROR_PATH_NOT_FOUND", "ERROR_PATH_NOT_FOUND"};
