// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A property that failed: libFuzzer saves the input that made it fail.
//
// The targets that need real files work in a scratch folder entered once per process
// (tests/support/scratch_folder.hpp); since the current directory changes, corpus folders and
// the artifact prefix must be given as absolute paths.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                         \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)
