// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// Linux's errno names: flock() refuses a held file with EWOULDBLOCK, which is EAGAIN.
#include "system_reasons.hpp"

const system_reason_names platform_reasons = {"EAGAIN", "EISDIR", "ENOENT", "ENOTDIR"};
