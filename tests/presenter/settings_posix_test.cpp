// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// settings_update where only an ordinary user meets a refusal: a temporary file that was written
// but cannot be read back.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "presenter/settings.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// Runs the step in a child process as the user nobody (when started as root, who may read
// anything), with files created write-only for their owner; true when the child ran it.
bool as_nobody_with_write_only_files(void (*step)()) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
    umask(0577);
    step();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SettingsUpdate, TemporaryFileThatCannotBeReadBackIsDeletedAndTheFileKept) {
  scratch_folder folder{scratch_folder::entered_work};
  folder.write("../zol.cnf", "WinAmpPath=old\r\n");
  namespace fs = std::filesystem;
  fs::permissions(folder.path(".."), fs::perms::all);
  fs::permissions(folder.path("."), fs::perms::all);
  fs::permissions(folder.path("../zol.cnf"), fs::perms::all);
  ASSERT_TRUE(as_nobody_with_write_only_files([] { settings_update("..\\zol.cnf", "WinAmpPath", "new"); }));
  EXPECT_EQ(folder.read("../zol.cnf"), "WinAmpPath=old\r\n");
  EXPECT_FALSE(folder.exists("temptemp.cnf"));
}

}  // namespace
