// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// glibc names its errno values itself (strerrorname_np, glibc 2.32 and later).
#include "jobcheck/system_error_name.hpp"

#include <cstring>

#include "common/text/number.hpp"

text system_error_name(int reason) {
  if (reason == 0) return text();
  const char* name = strerrorname_np(reason);
  if (name == nullptr) return "system error " + integer_text(reason);
  return name;
}
