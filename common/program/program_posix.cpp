// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Process start and end on POSIX.
#include <cstdlib>

#include "common/program/program.hpp"

// Floating point is computed in double precision as it is: nothing to set.
void platform_start() {}

// exit runs the atexit handlers, among them the one that gives the terminal its mode back.
void platform_exit(int exit_code) { std::exit(exit_code); }
