// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// A name as the programs hand it to the system on Linux (a POSIX path), read from the current
// folder. Only the parts that cannot change which file is reached are dropped: "." parts and
// repeated "/" (a "." or an empty part at the end stays, as it makes the name a folder's).
// ".." stays, since a folder before it may be a link elsewhere.
#include <unistd.h>

#include <climits>

#include "common/files/posix_path.hpp"
#include "jobcheck/file_identity.hpp"

text file_identity(const text& name) {
  if (name.empty()) return name;
  text path = posix_path(name);
  if (path.front() != '/') {
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) != nullptr) path = text(folder) + "/" + path;
  }
  text identity;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('/', start);
    const bool last = end == text::npos;
    const text part = path.substr(start, last ? text::npos : end - start);
    if (last || (!part.empty() && part != ".")) {
      if (!identity.empty() || path.front() == '/') identity += '/';
      identity += part;
    }
    if (last) return identity;
    start = end + 1;
  }
}
