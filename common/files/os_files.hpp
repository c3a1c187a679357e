// The seam under the file layer: what the operating system's file calls give (a handle, a byte
// count, a file's attributes, and for a refusal the file error number (errors.hpp) that the
// system's reason maps to), not the decisions, which live once in files.cpp. The Windows device
// calls the Win32 file functions (os_files_win32.cpp), the POSIX device the C library
// (os_files_posix.cpp); tests install an in-memory fake.
#pragma once

#include <cstdint>

#include "common/process/seam.hpp"
#include "common/text/text.hpp"

// A handle of an open file; no_os_file stands for none.
using os_file = std::intptr_t;
constexpr os_file no_os_file = -1;

enum class os_access { read, write, read_write };
enum class os_creation { existing_only, create_if_missing };

struct os_open_result {
  os_file file;  // no_os_file when refused
  int error;     // 0 when opened, else the error number of the refusal
};

struct os_file_attributes {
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
  os_transfer_failed = -1,
  // A signal ended the call before any byte moved (POSIX's EINTR); the call may be made again.
  os_transfer_interrupted = -2,
};

class os_files_device {
 public:
  virtual ~os_files_device() = default;
  // Once per process, before the first file call: no system dialog box for a failing file call.
  virtual void start() = 0;
  // Opens the file shared with nobody: while it is open, no other open of it succeeds (error 70).
  // The file's content is not changed, even when it is created.
  virtual os_open_result open_file(const text& name, os_access access, os_creation creation) = 0;
  // One read of at most size bytes into buffer: the count read, 0 at the end of the data, or
  // one of the results above.
  virtual int32_t read_file(os_file file, char* buffer, int32_t size) = 0;
  // One write of the bytes: the count written (fewer than size when only a part went in), or
  // one of the results above.
  virtual int32_t write_file(os_file file, const char* bytes, int32_t size) = 0;
  virtual void seek_to_start(os_file file) = 0;
  virtual void seek_to_end(os_file file) = 0;
  // Ends the file at its current position.
  virtual void cut_file(os_file file) = 0;
  virtual void close_file(os_file file) = 0;
  virtual os_file_attributes attributes_of(const text& name) = 0;
  // 0 when deleted, else the error number of the refusal.
  virtual int delete_file(const text& name) = 0;
};

// The file device in use: the platform's own unless a test installed another.
extern seam<os_files_device> os_files_seam;
inline os_files_device& current_os_files() { return os_files_seam.device(); }
// The platform's device, made on first use: the calls of os_files_win32.cpp / os_files_posix.cpp.
os_files_device& platform_os_files_device();
