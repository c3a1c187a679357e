// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The file calls of POSIX systems, standing in for those of Windows:
// - "\" separates folders, as in the programs' names "..\zol.cnf"; it becomes "/".
// - Shared with nobody: every open takes a non-blocking exclusive flock(), so a second open of a
//   file held open, by this process or another one, is refused with error 70. The lock is
//   advisory: it keeps the programs of this system apart, not every other program.
// - The read-only attribute: a file that may not be written (no write permission, a read-only
//   file system) is not deleted, as Windows refuses to delete a read-only file.
// - Hidden and system files have no counterpart.
#include "common/files/files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/errors.hpp"
#include "common/files/posix_path.hpp"
#include "common/seam/system_calls.hpp"

namespace {

// The calls of this device, each through its entry.
system_call<int(const char*, int, mode_t)> open_call{
    "open", [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }, -1};
system_call<int(int, struct stat*)> fstat_call{
    "fstat", [](int fd, struct stat* status) { return ::fstat(fd, status); }, -1};
system_call<int(const char*, struct stat*)> stat_call{
    "stat", [](const char* path, struct stat* status) { return ::stat(path, status); }, -1};
system_call<int(int, int)> flock_call{
    "flock", [](int fd, int operation) { return ::flock(fd, operation); }, -1};
system_call<ssize_t(int, void*, size_t)> read_call{
    "read", [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }, -1};
system_call<ssize_t(int, const void*, size_t)> write_call{
    "write", [](int fd, const void* bytes, size_t size) { return ::write(fd, bytes, size); }, -1,
    2};
system_call<off_t(int, off_t, int)> lseek_call{
    "lseek", [](int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); }, -1};
system_call<int(int, off_t)> ftruncate_call{
    "ftruncate", [](int fd, off_t length) { return ::ftruncate(fd, length); }, -1};
system_call<int(int)> close_call{"close", [](int fd) { return ::close(fd); }, -1};
system_call<int(const char*, int)> access_call{
    "access", [](const char* path, int mode) { return ::access(path, mode); }, -1};
system_call<int(const char*)> unlink_call{
    "unlink", [](const char* path) { return ::unlink(path); }, -1};

system_call_entry* const calls[] = {&open_call,  &fstat_call,     &stat_call,  &flock_call,
                                    &read_call,  &write_call,     &lseek_call, &ftruncate_call,
                                    &close_call, &access_call,    &unlink_call};

bool is_directory(const text& path) {
  struct stat status {};
  return stat_call(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Windows tells a missing file (53) from a missing folder on the way to it (76).
bool folder_exists(const text& path) {
  const auto slash = path.rfind('/');
  if (slash == text::npos) return true;
  return is_directory(slash == 0 ? text("/") : path.substr(0, slash));
}

int error_for(int code, const text& path) {
  if (code == EWOULDBLOCK || code == EAGAIN) return error_permission_denied;
  switch (code) {
    case ENOENT: return folder_exists(path) ? error_file_not_found : error_path_not_found;
    case ENOTDIR: return error_path_not_found;
    case ENOSPC:
    case EDQUOT: return error_disk_full;
    case ENAMETOOLONG: return error_bad_file_name;
    default:  // EACCES, EPERM, EROFS, EISDIR, and every reason without a number of its own
      return error_access;
  }
}

int descriptor_of(system_file file) { return static_cast<int>(file); }

// An open that a signal cut short is made again (a slow device or a network file system may be
// interrupted); every other refusal is the answer.
int open_retrying(const text& path, int flags) {
  int descriptor;
  do {
    descriptor = open_call(path.c_str(), flags, 0666);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// The same for the lock, which a signal may also cut short.
int flock_retrying(int descriptor, int operation) {
  int result;
  do {
    result = flock_call(descriptor, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

// Takes the lock that keeps the file from every other open; false when someone holds it.
// A file system without flock() gives no such guarantee, and the file is used unlocked.
bool lock_for_nobody_else(int descriptor) {
  if (flock_retrying(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
  return errno != EWOULDBLOCK && errno != EAGAIN;
}

// What a read or write call gave, for the layer above: a count, or why there was none.
int32_t transfer_result(ssize_t count) {
  if (count >= 0) return static_cast<int32_t>(count);
  return errno == EINTR ? file_transfer_interrupted : file_transfer_failed;
}

class posix_files final : public files_device {
 public:
  file_open_result open_file(const text& name, file_access access,
                             file_creation creation) override {
    const text path = posix_path(name);
    int flags = O_CLOEXEC;
    switch (access) {
      case file_access::read: flags |= O_RDONLY; break;
      case file_access::write: flags |= O_WRONLY; break;
      case file_access::read_write: flags |= O_RDWR; break;
    }
    // Never O_TRUNC: a file that turns out to be held by someone else must keep its content.
    if (creation == file_creation::create_if_missing) flags |= O_CREAT;
    const int descriptor = open_retrying(path, flags);
    if (descriptor < 0) {
      const int code = errno;
      return {no_system_file, error_for(code, path), code};
    }
    struct stat status {};
    if (fstat_call(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
      close_call(descriptor);  // Windows does not open a folder as a file
      return {no_system_file, error_access, EISDIR};
    }
    if (!lock_for_nobody_else(descriptor)) {
      close_call(descriptor);
      return {no_system_file, error_permission_denied, EWOULDBLOCK};
    }
    return {descriptor, 0};
  }

  int32_t read_file(system_file file, char* buffer, int32_t size) override {
    return transfer_result(read_call(descriptor_of(file), buffer, static_cast<size_t>(size)));
  }

  int32_t write_file(system_file file, const char* bytes, int32_t size) override {
    return transfer_result(write_call(descriptor_of(file), bytes, static_cast<size_t>(size)));
  }

  void seek_to_start(system_file file) override { lseek_call(descriptor_of(file), 0, SEEK_SET); }

  void seek_to_end(system_file file) override { lseek_call(descriptor_of(file), 0, SEEK_END); }

  void cut_file(system_file file) override {
    const off_t position = lseek_call(descriptor_of(file), 0, SEEK_CUR);
    if (position >= 0) (void)ftruncate_call(descriptor_of(file), position);
  }

  void close_file(system_file file) override { close_call(descriptor_of(file)); }

  file_attributes attributes_of(const text& name) override {
    struct stat status {};
    const text path = posix_path(name);
    if (stat_call(path.c_str(), &status) != 0) return {false, false, false, false};
    return {true, S_ISDIR(status.st_mode), false, access_call(path.c_str(), W_OK) != 0};
  }

  int delete_file(const text& name) override {
    const text path = posix_path(name);
    if (access_call(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
      return error_access;
    }
    // A file held open by one of these programs is not deleted, as on Windows.
    const int descriptor = open_retrying(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0 && !lock_for_nobody_else(descriptor)) {
      close_call(descriptor);
      return error_permission_denied;
    }
    const int result = unlink_call(path.c_str());
    const int code = errno;
    if (descriptor >= 0) close_call(descriptor);
    return result == 0 ? 0 : error_for(code, path);
  }
};

}  // namespace

system_call_table& files_system_calls() {
  static system_call_table table{calls};
  return table;
}

files_device& platform_files_device() {
  static posix_files device;
  return device;
}
