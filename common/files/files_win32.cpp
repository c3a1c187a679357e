// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The file calls of Windows. Every file is opened with share mode 0, so that it is shared with
// nobody while it is open. A refusal is mapped by its system error code.
#include "common/files/files.hpp"

#include <windows.h>

#include "common/files/errors.hpp"
#include "common/seam/system_calls.hpp"

namespace {

// The calls of this device, each through its entry.
system_call<UINT(UINT)> set_error_mode_call{
    "SetErrorMode", [](UINT mode) { return SetErrorMode(mode); }, 0};
system_call<HANDLE(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE)>
    create_file_call{"CreateFileA",
                     [](LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                        DWORD disposition, DWORD attributes, HANDLE model) {
                       return CreateFileA(name, access, share, security, disposition, attributes,
                                          model);
                     },
                     INVALID_HANDLE_VALUE};
system_call<BOOL(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED)> read_file_call{
    "ReadFile",
    [](HANDLE file, LPVOID buffer, DWORD size, LPDWORD got, LPOVERLAPPED overlapped) {
      return ReadFile(file, buffer, size, got, overlapped);
    },
    FALSE};
system_call<BOOL(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED)> write_file_call{
    "WriteFile",
    [](HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
      return WriteFile(file, bytes, size, written, overlapped);
    },
    FALSE, 2};
system_call<DWORD(HANDLE, LONG, PLONG, DWORD)> set_file_pointer_call{
    "SetFilePointer",
    [](HANDLE file, LONG distance, PLONG high, DWORD method) {
      return SetFilePointer(file, distance, high, method);
    },
    INVALID_SET_FILE_POINTER};
system_call<BOOL(HANDLE)> set_end_of_file_call{
    "SetEndOfFile", [](HANDLE file) { return SetEndOfFile(file); }, FALSE};
system_call<BOOL(HANDLE)> close_handle_call{
    "CloseHandle", [](HANDLE handle) { return CloseHandle(handle); }, FALSE};
system_call<DWORD(LPCSTR)> get_file_attributes_call{
    "GetFileAttributesA", [](LPCSTR name) { return GetFileAttributesA(name); },
    INVALID_FILE_ATTRIBUTES};
system_call<BOOL(LPCSTR)> delete_file_call{
    "DeleteFileA", [](LPCSTR name) { return DeleteFileA(name); }, FALSE};

system_call_entry* const calls[] = {&set_error_mode_call,   &create_file_call,
                                    &read_file_call,        &write_file_call,
                                    &set_file_pointer_call, &set_end_of_file_call,
                                    &close_handle_call,     &get_file_attributes_call,
                                    &delete_file_call};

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
  void start() override { set_error_mode_call(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX); }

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
    HANDLE handle = create_file_call(name.c_str(), desired, 0, nullptr, disposition,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      return {no_system_file, error_for(code), static_cast<int>(code)};
    }
    return {reinterpret_cast<system_file>(handle), 0};
  }

  int32_t read_file(system_file file, char* buffer, int32_t size) override {
    DWORD got = 0;
    if (!read_file_call(handle_of(file), buffer, static_cast<DWORD>(size), &got, nullptr)) {
      return file_transfer_failed;
    }
    return static_cast<int32_t>(got);
  }

  int32_t write_file(system_file file, const char* bytes, int32_t size) override {
    DWORD written = 0;
    if (!write_file_call(handle_of(file), bytes, static_cast<DWORD>(size), &written, nullptr)) {
      return file_transfer_failed;
    }
    return static_cast<int32_t>(written);
  }

  void seek_to_start(system_file file) override {
    set_file_pointer_call(handle_of(file), 0, nullptr, FILE_BEGIN);
  }

  void seek_to_end(system_file file) override {
    set_file_pointer_call(handle_of(file), 0, nullptr, FILE_END);
  }

  void cut_file(system_file file) override { set_end_of_file_call(handle_of(file)); }

  void close_file(system_file file) override { close_handle_call(handle_of(file)); }

  file_attributes attributes_of(const text& name) override {
    const DWORD attributes = get_file_attributes_call(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {false, false, false, false};
    const bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return {true, directory, (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0,
            !directory && (attributes & FILE_ATTRIBUTE_READONLY) != 0};
  }

  int delete_file(const text& name) override {
    if (delete_file_call(name.c_str())) return 0;
    return error_for(GetLastError());
  }
};

}  // namespace

system_call_table& files_system_calls() {
  static system_call_table table{calls};
  return table;
}

files_device& platform_files_device() {
  static win32_files device;
  return device;
}
