// The settings file: lines of key=value, stripped of leading and trailing spaces, keys compared
// without regard to letter case, the first entry for a key winning.
#pragma once

#include <cstdint>

#include "common/text/text.hpp"

// What a look for the first entry for a key found, without changing the file.
struct settings_search {
  bool opened = false;  // the file could be opened for reading
  int open_error = 0;   // the error number of the open when it could not
  int32_t line = 0;     // the line of the first entry for the key, counted from 1; 0 for none
  text value;           // that entry's value: empty for none, and for an entry without one
};
// Reads the file for the first entry for key; a missing file stays missing.
settings_search settings_find(const text& file_name, const text& key);
// The value of the first entry for key, or empty text. A missing file is created empty.
text settings_lookup(const text& file_name, const text& key);
// Sets every entry for key to the value (stripped), or appends key=value when there is none,
// through the temporary file "temptemp.cnf" in the current directory.
void settings_update(const text& file_name, const text& key, const text& value);
// 1 when the text in lower case is exactly "on" or "yes", else 0.
int32_t is_on(const text& value);
// 1 when the file can be opened for reading, else 0.
int32_t file_exists(const text& file_name);
