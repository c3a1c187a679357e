// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The settings file: lines of key=value, stripped of leading and trailing spaces, keys compared
// without regard to letter case, the first entry for a key winning.
#pragma once

#include <cstdint>

#include "common/text/text.hpp"

// What a lookup of the first entry for a key found.
struct settings_search {
  bool opened = false;  // the file could be opened for reading
  int open_error = 0;   // the error number of the open when it could not
  int open_reason = 0;  // the system's reason behind it, 0 for none
  int32_t line = 0;     // the line of the first entry for the key, counted from 1; 0 for none
  text value;           // that entry's value: empty for none, and for an entry without one
  // The first line read that holds an LF, counted from 1; 0 for none. Lines end at CR: a file
  // whose lines end at LF alone reads as one line.
  int32_t line_with_lf = 0;
};
// The value of the first entry for key, or empty text. A missing file is created empty.
text settings_lookup(const text& file_name, const text& key);
// The same, telling in `search` what the lookup found.
text settings_lookup(const text& file_name, const text& key, settings_search& search);
// Sets every entry for key to the value (stripped), or appends key=value when there is none,
// through the temporary file "temptemp.cnf" in the current directory.
void settings_update(const text& file_name, const text& key, const text& value);
// 1 when the text in lower case is exactly "on" or "yes", else 0.
int32_t is_on(const text& value);
// 1 when the file can be opened for reading, else 0.
int32_t file_exists(const text& file_name);
