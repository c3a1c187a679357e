// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Files under numbers: byte files of lines, written with CR LF, read line by line through a
// 128-byte buffer. No file is shared with another program while it is open. Every write goes
// to the file at once. Failures set the error number (errors.hpp) and give a neutral result.
//
// Below those rules, the seam of the file device: what the operating system's file calls give
// (a handle, a byte count, a file's attributes, and for a refusal the file error number that
// the system's reason maps to), not the decisions, which live once in files.cpp. The Windows
// device calls the Win32 file functions (files_win32.cpp), the POSIX device the C library
// (files_posix.cpp); tests install an in-memory fake.
#pragma once

#include <cstdint>

#include "common/files/errors.hpp"
#include "common/seam/seam.hpp"
#include "common/seam/system_calls.hpp"
#include "common/text/text.hpp"

enum class file_mode { input, output, append, binary };

// Once at start-up, before the first file operation: a failing file operation shows no system
// dialog box.
void files_start();
// At the end, after the last file operation: what the device must give back.
void files_stop();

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
  int system_reason = 0;  // the system's reason behind it (errno, GetLastError()), 0 for none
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

// A handle of an open file; no_system_file stands for none.
using system_file = std::intptr_t;
constexpr system_file no_system_file = -1;

enum class file_access { read, write, read_write };
enum class file_creation { existing_only, create_if_missing };

struct file_open_result {
  system_file file;  // no_system_file when refused
  int error;     // 0 when opened, else the error number of the refusal
  // The system's own reason that the error number was mapped from (errno, GetLastError()); 0
  // when no system call refused.
  int system_reason = 0;
};

struct file_attributes {
  bool exists;
  bool directory;
  bool hidden_or_system;
  // A file whose content may not be changed (Windows: the read-only attribute; POSIX: no write
  // access); a folder in which no file may be made (POSIX only: Windows ignores the attribute
  // on folders).
  bool read_only;
};

// What one read or write call gives when it moved no byte for a reason other than the end of the
// data.
enum : int32_t {
  file_transfer_failed = -1,
  // A signal ended the call before any byte moved (POSIX's EINTR); the call may be made again.
  file_transfer_interrupted = -2,
};

// Start, before the first file call: no system dialog box for a failing file call (Windows).
class files_device : public device_lifecycle {
 protected:
  ~files_device() = default;

 public:
  // Opens the file shared with nobody: while it is open, no other open of it succeeds (error 70).
  // The file's content is not changed, even when it is created.
  virtual file_open_result open_file(const text& name, file_access access,
                                     file_creation creation) = 0;
  // One read of at most size bytes into buffer: the count read, 0 at the end of the data, or
  // one of the results above.
  virtual int32_t read_file(system_file file, char* buffer, int32_t size) = 0;
  // One write of the bytes: the count written (fewer than size when only a part went in), or
  // one of the results above.
  virtual int32_t write_file(system_file file, const char* bytes, int32_t size) = 0;
  virtual void seek_to_start(system_file file) = 0;
  virtual void seek_to_end(system_file file) = 0;
  // Ends the file at its current position.
  virtual void cut_file(system_file file) = 0;
  virtual void close_file(system_file file) = 0;
  virtual file_attributes attributes_of(const text& name) = 0;
  // 0 when deleted, else the error number of the refusal.
  virtual int delete_file(const text& name) = 0;
};

// The file device in use: the platform's own unless a test installed another.
extern seam<files_device> files_seam;
inline files_device& current_files() { return files_seam.device(); }
// The platform's device, made on first use: the calls of files_win32.cpp / files_posix.cpp.
files_device& platform_files_device();
// The system calls of the platform's device (system_calls.hpp), for a test to swap one.
system_call_table& files_system_calls();
