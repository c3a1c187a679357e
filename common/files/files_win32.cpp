// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The file calls of Windows. Every file is opened with share mode 0, so that it is shared with
// nobody while it is open. A refusal is mapped by its system error code.
#include "common/files/files.hpp"

#include <windows.h>

#include "common/files/errors.hpp"

namespace {

HANDLE handle_of(system_file file) { return reinterpret_cast<HANDLE>(file); }

int error_for(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND: return error_file_not_found;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME: return error_path_not_found;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return error_permission_denied;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return error_bad_file_name;
    case ERROR_DISK_FULL: return error_disk_full;
    default:  // access denied, and every reason without a number of its own
      return error_access;
  }
}

class win32_files final : public files_device {
 public:
  // No system dialog box for a failing file call (a drive without a disk, say).
  void start() override { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX); }

  file_open_result open_file(const text& name, file_access access,
                             file_creation creation) override {
    DWORD desired = 0;
    switch (access) {
      case file_access::read: desired = GENERIC_READ; break;
      case file_access::write: desired = GENERIC_WRITE; break;
      case file_access::read_write: desired = GENERIC_READ | GENERIC_WRITE; break;
    }
    const DWORD disposition =
        creation == file_creation::existing_only ? OPEN_EXISTING : OPEN_ALWAYS;
    // The name is never empty here, so its bytes go to the call as they are.
    HANDLE handle =
        CreateFileA(name.c_str(), desired, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {no_system_file, error_for(GetLastError())};
    return {reinterpret_cast<system_file>(handle), 0};
  }

  int32_t read_file(system_file file, char* buffer, int32_t size) override {
    DWORD got = 0;
    if (!ReadFile(handle_of(file), buffer, static_cast<DWORD>(size), &got, nullptr)) {
      return file_transfer_failed;
    }
    return static_cast<int32_t>(got);
  }

  int32_t write_file(system_file file, const char* bytes, int32_t size) override {
    DWORD written = 0;
    if (!WriteFile(handle_of(file), bytes, static_cast<DWORD>(size), &written, nullptr)) {
      return file_transfer_failed;
    }
    return static_cast<int32_t>(written);
  }

  void seek_to_start(system_file file) override {
    SetFilePointer(handle_of(file), 0, nullptr, FILE_BEGIN);
  }

  void seek_to_end(system_file file) override {
    SetFilePointer(handle_of(file), 0, nullptr, FILE_END);
  }

  void cut_file(system_file file) override { SetEndOfFile(handle_of(file)); }

  void close_file(system_file file) override { CloseHandle(handle_of(file)); }

  file_attributes attributes_of(const text& name) override {
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {false, false, false, false};
    const bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return {true, directory, (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0,
            !directory && (attributes & FILE_ATTRIBUTE_READONLY) != 0};
  }

  int delete_file(const text& name) override {
    if (DeleteFileA(name.c_str())) return 0;
    return error_for(GetLastError());
  }
};

}  // namespace

files_device& platform_files_device() {
  static win32_files device;
  return device;
}
