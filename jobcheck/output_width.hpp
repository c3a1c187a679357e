// The width of the console that standard output goes to.
#pragma once

// The columns of the console or terminal on standard output (Windows: its screen buffer's
// width, where the presenter's text wraps); 0 when standard output is none (a pipe, a file).
// Only asks: the console's modes and content stay as they are.
int standard_output_columns();
