// The console rows that the presenter's text takes, found by the console's own code: each line
// written with console_write and ended with console_newline, as the presenter does, on a
// console of the given width that only counts, from the left edge of a row.
#pragma once

#include <cstdint>
#include <vector>

#include "common/text/text.hpp"

// The rows from the first line's row to the row where the next output would begin.
int64_t text_rows(const std::vector<text>& lines, int columns);
