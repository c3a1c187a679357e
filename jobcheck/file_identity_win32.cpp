// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// The system's own reading of a name: the full path that every file call makes of it first (the
// current folder, "\" for "/", "." and ".." parts gone, the last part's trailing dots and
// spaces dropped), then the letter case folded as the file system ignores it.
#include <windows.h>

#include "jobcheck/file_identity.hpp"

text file_identity(const text& name) {
  if (name.empty()) return name;
  char full[MAX_PATH * 2];
  const DWORD length = GetFullPathNameA(name.c_str(), sizeof full, full, nullptr);
  // A name the system cannot read as a path is known only by its own spelling.
  if (length == 0 || length >= sizeof full) return name;
  CharUpperBuffA(full, length);
  return text(full, length);
}
