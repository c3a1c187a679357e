// The operating system's file calls, one implementation per platform (os_files_win32.cpp,
// os_files_posix.cpp). Each gives what the call gives: a handle, a byte count, a file's
// attributes, and for a refusal the file error number (errors.hpp) that the system's reason maps
// to. What to do with them is decided once, in files.cpp.
#pragma once

#include <cstdint>

#include "common/text.hpp"

// A handle of an open file; no_os_file stands for none.
using os_file = std::intptr_t;
constexpr os_file no_os_file = -1;

enum class os_access { read, write, read_write };
enum class os_creation { existing_only, create_if_missing };

struct os_open_result {
  os_file file;  // no_os_file when refused
  int error;     // 0 when opened, else the error number of the refusal
};

// Opens the file shared with nobody: while it is open, no other open of it succeeds (error 70).
// The file's content is not changed, even when it is created.
os_open_result os_open_file(const text& name, os_access access, os_creation creation);

// Bytes read into buffer, at most size; 0 at the end of the data or when the read fails.
int32_t os_read_file(os_file file, char* buffer, int32_t size);
// Bytes written of the size given; fewer when the write fails (a full disk, a read-only handle).
int32_t os_write_file(os_file file, const char* bytes, int32_t size);

void os_seek_to_start(os_file file);
void os_seek_to_end(os_file file);
// Ends the file at its current position.
void os_cut_file(os_file file);
void os_close_file(os_file file);

struct os_file_attributes {
  bool exists;
  bool directory;
  bool hidden_or_system;
};
os_file_attributes os_attributes_of(const text& name);

// 0 when deleted, else the error number of the refusal.
int os_delete_file(const text& name);

// Once per process, before the first file call: no system dialog box for a failing file call.
void os_files_start();
