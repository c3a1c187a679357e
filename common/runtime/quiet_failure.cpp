// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The quiet end, for both platforms.
#include "common/runtime/quiet_failure.hpp"

#include <cstdlib>

#include "common/program/program.hpp"

[[noreturn]] void end_quietly_on_failure() {
  // A failure while the end runs (in an exit handler, say) ends the process without it.
  static bool ending = false;
  if (ending) std::_Exit(failure_exit_code);
  ending = true;
  platform_exit(failure_exit_code);
}
