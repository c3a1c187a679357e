// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The POSIX command line: the arguments the program was started with, as the system keeps them
// for the process (/proc/self/cmdline: each argument ended by a zero byte), read at the start.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/program/command_line.hpp"
#include "common/seam/system_calls.hpp"

namespace {

system_call<int(const char*, int)> open_call{
    "open", [](const char* path, int flags) { return ::open(path, flags); }, -1};
system_call<ssize_t(int, void*, size_t)> read_call{
    "read", [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }, -1};
system_call<int(int)> close_call{"close", [](int fd) { return ::close(fd); }, -1};

system_call_entry* const calls[] = {&open_call, &read_call, &close_call};

// The whole file; what could be read when a read fails.
text process_arguments() {
  text bytes;
  int fd;
  do {
    fd = open_call("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return bytes;
  char block[4096];
  for (;;) {
    const ssize_t count = read_call(fd, block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    bytes.append(block, static_cast<size_t>(count));
  }
  close_call(fd);
  return bytes;
}

class posix_command_line final : public command_line_device {
 public:
  void start() override {
    const text arguments = process_arguments();
    std::vector<const char*> pointers;
    size_t at = 0;
    while (at < arguments.size()) {
      pointers.push_back(arguments.c_str() + at);
      const size_t end = arguments.find('\0', at);
      if (end == text::npos) break;
      at = end + 1;
    }
    line_ = join_command_line(static_cast<int>(pointers.size()), pointers.data());
  }

  text line() override { return line_; }

 private:
  text line_;
};

}  // namespace

system_call_table& command_line_system_calls() {
  static system_call_table table{calls};
  return table;
}

command_line_device& platform_command_line_device() {
  static posix_command_line device;
  return device;
}
