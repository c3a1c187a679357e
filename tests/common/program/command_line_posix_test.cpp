// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The POSIX command line device reads the arguments the system keeps for the process.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/program/command_line.hpp"

namespace {

TEST(command_line_posix, TheLineIsTheProgramsOwnArgumentsAndSignalsLoseNoByte) {
  static int reads = 0;
  reads = 0;
  using read_signature = ssize_t(int, void*, size_t);
  scoped_system_call<read_signature> swap(
      command_line_system_calls(), "read", [](int fd, void* buffer, size_t size) -> ssize_t {
        if (++reads % 2 == 1) {
          errno = EINTR;
          return -1;
        }
        return ::read(fd, buffer, size < 5 ? size : 5);  // a few bytes at a time
      });
  command_line_device& device = platform_command_line_device();
  device.start();
  // The arguments this test program was started with, as the test runner kept them.
  const std::vector<std::string> given = testing::internal::GetArgvs();
  std::vector<const char*> arguments;
  for (const std::string& argument : given) {
    arguments.push_back(argument.c_str());
  }
  const text expected = join_command_line(static_cast<int>(arguments.size()), arguments.data());
  EXPECT_EQ(device.line(), expected);
  const command_parts parts = split_program_and_tail(device.line());
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(parts.name), "/proc/self/exe"))
      << parts.name;
  EXPECT_GT(reads, 4);
}

}  // namespace
