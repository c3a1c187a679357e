// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/files/posix_path.hpp"

#include <algorithm>

text posix_path(const text& name) {
  text path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}
