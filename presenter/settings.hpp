// The settings file: lines of key=value, stripped of leading and trailing spaces, keys compared
// without regard to letter case, the first entry for a key winning.
#pragma once

#include <cstdint>

#include "common/text.hpp"

// The value of the first entry for key, or empty text. A missing file is created empty.
text settings_lookup(const text& file_name, const text& key);
// Sets every entry for key to the value (stripped), or appends key=value when there is none,
// through the temporary file "temptemp.cnf" in the current directory.
void settings_update(const text& file_name, const text& key, const text& value);
// 1 when the text in lower case is exactly "on" or "yes", else 0.
int32_t is_on(const text& value);
// 1 when the file can be opened for reading, else 0.
int32_t file_exists(const text& file_name);
