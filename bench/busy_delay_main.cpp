// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// busy_delay once, with delay_scale 1 and the count given, for counting its instructions.
#include <cstdlib>

#include "presenter/typewriter.hpp"

int main(int argc, char** argv) {
  delay_scale = 1.0f;
  busy_delay(argc > 1 ? static_cast<int32_t>(std::atol(argv[1])) : 0);
  return 0;
}
