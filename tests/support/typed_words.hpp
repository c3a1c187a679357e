// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A whole line cut as the typewriter cuts it, for the tests: after every space and hyphen, every
// byte of the line in exactly one piece.
#pragma once

#include <vector>

#include "presenter/typewriter.hpp"

inline std::vector<typed_word> typed_words(const text& line) {
  std::vector<typed_word> words;
  int32_t previous = 0;
  do {
    words.push_back(next_typed_word(line, previous));
  } while (previous != 0);
  return words;
}
