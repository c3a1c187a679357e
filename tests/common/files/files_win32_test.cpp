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

bool write_access_granted(const char* name) {
  // OPEN_EXISTING neither creates nor truncates, so asking leaves the content alone. Share mode 0
  // means the handle must be closed before anything else can open the file.
  HANDLE handle = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

TEST_F(files_win32, HiddenAndSystemFilesAreNotDeleted) {
  for (DWORD attribute : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM}}) {
    put_file("marked.dat", "x");
    // This call replaces the settable attributes rather than adding to them, so the second pass
    // tests system without hidden.
    ASSERT_TRUE(SetFileAttributesA("marked.dat", attribute));
    procedure_errors errors;
    delete_file("marked.dat");
    // The refusal is silent: no error is set, and only the file still being there shows it.
    EXPECT_EQ(errors.value(), 0);
    EXPECT_TRUE(file_present("marked.dat"));
    SetFileAttributesA("marked.dat", FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(files_win32, AReadOnlyFileKeepsItsContentAndBinaryFallsBackToReading) {
  put_file("ro.txt", "old");
  ASSERT_TRUE(SetFileAttributesA("ro.txt", FILE_ATTRIBUTE_READONLY));
  if (write_access_granted("ro.txt")) {
    // GTEST_SKIP returns from the test, so the attribute has to be cleared first.
    SetFileAttributesA("ro.txt", FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this user may write read-only files (Wine run by root)";
  }
  struct step {
    const char* name;
    void (*run)();
    int expected;
  };
  // The order matters, as the steps share file number 1: both refused opens must leave it free for
  // the binary open, whose handle then takes the write. That write reports error_disk_full, not
  // error_access.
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
  // Still "old": the refused output open did not truncate the file, and the refused write added
  // nothing.
  EXPECT_EQ(file_bytes("ro.txt"), "old");
}

// The system's own calls under the device, failing when a test swaps them.
TEST_F(files_win32, AWriteOnAFullDiskKeepsWhatWentInAndSetsError61) {
  static int writes = 0;
  // The static outlives one run of the test, so a repeated run has to count from zero again.
  writes = 0;
  using write_signature = BOOL(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
  scoped_system_call<write_signature> swap(
      files_system_calls(), "WriteFile",
      [](HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
        // The first call really writes at most 2 bytes and succeeds; each later one fails with
        // nothing written. Of "abcdef" only "ab" reaches the file.
        if (++writes == 1) return WriteFile(file, bytes, size < 2 ? size : 2, written, overlapped);
        *written = 0;
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
      });
  procedure_errors errors;
  open_file("full.txt", file_mode::output, 1);
  write_text(1, "abcdef");
  close_file(1);
  // Read after the close, so the error must survive it.
  EXPECT_EQ(errors.value(), error_disk_full);
  EXPECT_EQ(file_bytes("full.txt"), "ab");
}

TEST_F(files_win32, AnOpenRefusedByTheSystemMapsToItsErrorNumber) {
  static DWORD refusal = 0;
  using create_signature =
      HANDLE(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
  scoped_system_call<create_signature> swap(
      files_system_calls(), "CreateFileA",
      [](LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
        SetLastError(refusal);
        return INVALID_HANDLE_VALUE;
      });
  const struct {
    DWORD code;
    int error;
  } cases[] = {{ERROR_SHARING_VIOLATION, error_permission_denied},
               {ERROR_ACCESS_DENIED, error_access},
               {ERROR_DISK_FULL, error_disk_full},
               {ERROR_PATH_NOT_FOUND, error_path_not_found}};
  for (const auto& one : cases) {
    refusal = one.code;
    procedure_errors errors;
    open_file("any.txt", file_mode::output, 1);
    EXPECT_EQ(errors.value(), one.error) << one.code;
    // A refused open must not hold on to number 1, which the next case opens again.
    EXPECT_EQ(free_file_number(), 1);
  }
}

}  // namespace

