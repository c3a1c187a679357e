// The size of the console that standard output goes to.
#pragma once

struct output_size {
  int columns = 0;  // 0 when standard output is no console or terminal (a pipe, a file)
  int rows = 0;
};

// The columns and rows of the console or terminal on standard output (Windows: its screen
// buffer, where the presenter's text wraps and scrolls). Only asks: the console's modes and
// content stay as they are.
output_size standard_output_size();
