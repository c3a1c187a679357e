// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The quiet failure on Linux is a terminate handler and nothing more: the programs keep the C++
// runtime as it is (showstop links it as a shared library), whose own handler would print the
// exception's type. An exception that nothing catches ends the program quietly, as on Windows.
#include <exception>

#include "common/runtime/quiet_failure.hpp"

namespace {
[[noreturn]] void quiet_terminate() { end_quietly_on_failure(); }

// Installed before main runs.
const std::terminate_handler previous_handler = std::set_terminate(quiet_terminate);
}  // namespace
