// Files under numbers: byte files of lines, written with CR LF, read line by line through a
// 128-byte buffer. No file is shared with another program while it is open. Every write goes
// to the file at once. Failures set the error number (errors.hpp) and give a neutral result.
#pragma once

#include <cstdint>

#include "common/files/errors.hpp"
#include "common/text/text.hpp"

enum class file_mode { input, output, append, binary };

// Once at start-up, before the first file operation: a failing file operation shows no system
// dialog box.
void files_start();

void open_file(const text& name, file_mode mode, int number);
void close_file(int number);
int free_file_number();

// A file opened for input under a free number. A file that did not open keeps its number (reads
// from it give neutral results) but never reaches its end, so a loop over its lines must ask
// opened; the failure's error number stays inside.
struct input_file {
  int number = 0;
  bool opened = false;
  int error = 0;  // the error number of a failed open
};
input_file open_for_input(const text& name);

text read_line(int number);
bool at_end(int number);

void write_text(int number, const text& bytes);
void write_line(int number, const text& bytes);  // the bytes, then CR LF in a second write
void write_number(int number, double value, int digits);
void write_bytes(int number, const text& bytes);

void delete_file(const text& name);

// True for a name that no open or delete takes: empty, longer than 255 bytes, or holding the
// wildcards "*" or "?".
bool unusable_file_name(const text& name);
