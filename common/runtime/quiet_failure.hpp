// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The end of a shipped program on a failure that nothing in it catches (the C++ runtime's own
// failures: memory exhausted, a text grown beyond its bounds): the process ends at once with
// exit code 3, writing no message, as on every other path the programs show nothing.
#pragma once

constexpr int failure_exit_code = 3;

// Ends the process with failure_exit_code; on POSIX the terminal gets its mode back first.
[[noreturn]] void end_quietly_on_failure();
