// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The Windows file attributes that the file primitives respect.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/files/files.hpp"
#include "tests/common/files/file_test.hpp"

namespace {

using files_win32 = file_test;

// OPEN_EXISTING makes this a mere probe: it neither creates nor empties the file. The handle is
// closed at once, because with sharing 0 it would block the opens that follow.
bool write_access_granted(const char* name) {
  HANDLE handle = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

TEST_F(files_win32, HiddenAndSystemFilesAreNotDeleted) {
  for (DWORD attribute : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM}}) {
    put_file("marked.dat", "x");
    // Must succeed, or an ordinary file would be deleted below and the test would blame
    // delete_file.
    ASSERT_TRUE(SetFileAttributesA("marked.dat", attribute));
    procedure_errors errors;
    delete_file("marked.dat");
    EXPECT_EQ(errors.value(), 0);
    EXPECT_TRUE(file_present("marked.dat"));
    // Cleared so that the next round's put_file can write the same name again.
    SetFileAttributesA("marked.dat", FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(files_win32, AReadOnlyFileKeepsItsContentAndBinaryFallsBackToReading) {
  put_file("ro.txt", "old");
  ASSERT_TRUE(SetFileAttributesA("ro.txt", FILE_ATTRIBUTE_READONLY));
  if (write_access_granted("ro.txt")) {
    // GTEST_SKIP leaves the test at once, so the attribute is taken off first.
    SetFileAttributesA("ro.txt", FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this user may write read-only files (Wine run by root)";
  }
  struct step {
    const char* name;
    void (*run)();
    int expected;
  };
  // The steps share number 1 and depend on their order: the refused opens leave it free for
  // binary, and the close comes before the delete, so that the attribute and not an open handle
  // causes the refusal.
  const step steps[] = {
      {"output", [] { open_file("ro.txt", file_mode::output, 1); }, error_access},
      {"append", [] { open_file("ro.txt", file_mode::append, 1); }, error_access},
      {"binary", [] { open_file("ro.txt", file_mode::binary, 1); }, 0},
      {"write_bytes", [] { write_bytes(1, "new"); }, error_disk_full},
      {"close", [] { close_file(1); }, 0},
      {"delete", [] { delete_file("ro.txt"); }, error_access},
  };
  for (const step& s : steps) {
    procedure_errors errors;
    s.run();
    EXPECT_EQ(errors.value(), s.expected) << s.name;
  }
  SetFileAttributesA("ro.txt", FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(file_bytes("ro.txt"), "old");
}

}  // namespace
