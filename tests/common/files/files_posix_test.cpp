// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The POSIX stand-ins of the file primitives: the lock that keeps a file from other programs,
// writes that reach the file at once, and refusals that only an ordinary user meets.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "common/files/files.hpp"
#include "tests/common/files/file_test.hpp"

namespace {

using files_posix = file_test;

// A child process that opens a file with the primitives and holds it until released.
class holding_process {
 public:
  holding_process(const std::string& name, file_mode mode, const std::string& write) {
    if (pipe(ready_) != 0 || pipe(release_) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      procedure_errors errors;
      open_file(name, mode, 1);
      if (!write.empty()) write_text(1, write);
      const char state = errors.value() == 0 ? 'y' : 'n';
      (void)!::write(ready_[1], &state, 1);
      char ignored = 0;
      (void)!read(release_[0], &ignored, 1);
      close_file(1);
      _exit(0);
    }
    char state = 0;
    if (read(ready_[0], &state, 1) == 1) held_ = state == 'y';
  }

  ~holding_process() { release(); }

  bool held() const { return held_; }

  void release() {
    if (child_ <= 0) return;
    const char go = 'g';
    (void)!::write(release_[1], &go, 1);
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    for (int fd : {ready_[0], ready_[1], release_[0], release_[1]}) close(fd);
  }

 private:
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t child_ = -1;
  bool held_ = false;
};

TEST_F(files_posix, AFileHeldByAnotherProgramIsRefusedWith70AndKeepsItsContent) {
  put_file("job.tmp", "old\r\n");
  holding_process other("job.tmp", file_mode::output, "theirs\r\n");
  ASSERT_TRUE(other.held());
  for (file_mode mode :
       {file_mode::input, file_mode::output, file_mode::append, file_mode::binary}) {
    procedure_errors errors;
    open_file("job.tmp", mode, 1);
    EXPECT_EQ(errors.value(), error_permission_denied) << static_cast<int>(mode);
    EXPECT_EQ(free_file_number(), 1);
  }
  {
    procedure_errors errors;
    delete_file("job.tmp");
    EXPECT_EQ(errors.value(), error_permission_denied);
  }
  EXPECT_EQ(file_bytes("job.tmp"), "theirs\r\n");
  other.release();
  procedure_errors errors;
  open_file("job.tmp", file_mode::input, 1);
  EXPECT_EQ(errors.value(), 0);
  EXPECT_EQ(read_line(1), "theirs");
}

TEST_F(files_posix, EveryWriteReachesTheFileAtOnce) {
  open_file("out.txt", file_mode::output, 1);
  write_text(1, "ab");
  EXPECT_EQ(file_bytes("out.txt"), "ab");
  write_line(1, "c");
  EXPECT_EQ(file_bytes("out.txt"), "abc\r\n");
  write_number(1, 7, 7);
  EXPECT_EQ(file_bytes("out.txt"), "abc\r\n 7 ");
  open_file("body.bin", file_mode::binary, 2);
  write_bytes(2, "xyz");
  EXPECT_EQ(file_bytes("body.bin"), "xyz");
}

// Another program may add bytes behind the position (the lock is advisory); an output file is
// cut back to its position when closed, the other modes are not.
TEST_F(files_posix, CloseCutsOnlyAnOutputFileAtItsPosition) {
  for (file_mode mode : {file_mode::output, file_mode::append, file_mode::binary}) {
    put_file("cut.txt", "");
    open_file("cut.txt", mode, 1);
    if (mode == file_mode::binary) {
      write_bytes(1, "abc");
    } else {
      write_text(1, "abc");
    }
    const int other = open("cut.txt", O_WRONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(pwrite(other, "XYZ", 3, 3), 3);
    close(other);
    close_file(1);
    EXPECT_EQ(file_bytes("cut.txt"), mode == file_mode::output ? "abc" : "abcXYZ")
        << static_cast<int>(mode);
  }
}

TEST_F(files_posix, AFullDiskGivesError61) {
  procedure_errors errors;
  open_file("/dev/full", file_mode::output, 1);
  ASSERT_EQ(errors.value(), 0);
  write_text(1, "x");
  EXPECT_EQ(errors.value(), error_disk_full);
  procedure_errors line;
  write_line(1, "");
  EXPECT_EQ(line.value(), error_disk_full);
}

// Runs checks in a child process as the user nobody, where file permissions count, and gives
// back what they reported.
std::string as_nobody(const std::function<std::string()>& checks) {
  int result[2];
  if (pipe(result) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(result[0]);
    std::string report = "not nobody";
    if (setgid(65534) == 0 && setuid(65534) == 0) report = checks();
    (void)!write(result[1], report.data(), report.size());
    _exit(0);
  }
  close(result[1]);
  std::string report;
  char chunk[256];
  for (ssize_t got; (got = read(result[0], chunk, sizeof chunk)) > 0;) report.append(chunk, static_cast<size_t>(got));
  close(result[0]);
  waitpid(child, nullptr, 0);
  return report;
}

// What one primitive set, as "name=number " for the report.
std::string errors_of(const char* name, const std::function<void()>& step) {
  procedure_errors errors;
  step();
  return std::string(name) + "=" + std::to_string(errors.value()) + " ";
}

TEST_F(files_posix, ARefusedFileMapsTo75AndBinaryFallsBackToReading) {
  std::filesystem::permissions(folder_.path(), std::filesystem::perms::all);
  put_file("ro.txt", "old");
  put_file("secret.txt", "hidden");
  chmod("ro.txt", 0444);
  chmod("secret.txt", 0);
  const std::string report = as_nobody([] {
    std::string r;
    r += errors_of("output", [] { open_file("ro.txt", file_mode::output, 1); });
    r += errors_of("append", [] { open_file("ro.txt", file_mode::append, 1); });
    r += errors_of("binary", [] { open_file("ro.txt", file_mode::binary, 1); });
    r += errors_of("write_bytes", [] { write_bytes(1, "new"); });
    close_file(1);
    r += errors_of("delete", [] { delete_file("ro.txt"); });
    r += errors_of("input", [] { open_file("secret.txt", file_mode::input, 2); });
    return r;
  });
  EXPECT_EQ(report, "output=75 append=75 binary=0 write_bytes=61 delete=75 input=75 ");
  EXPECT_EQ(file_bytes("ro.txt"), "old");
}

// The system's own calls under the device, failing when a test swaps them.
TEST_F(files_posix, AWriteThatEndsInAFullDiskKeepsWhatWentInAndSetsError61) {
  static int writes = 0;
  writes = 0;
  using write_signature = ssize_t(int, const void*, size_t);
  scoped_system_call<write_signature> swap(
      files_system_calls(), "write", [](int fd, const void* bytes, size_t size) -> ssize_t {
        // The first call takes two bytes, the next a signal, then the disk is full.
        switch (++writes) {
          case 1: return ::write(fd, bytes, size < 2 ? size : 2);
          case 2: errno = EINTR; return -1;
          default: errno = ENOSPC; return -1;
        }
      });
  procedure_errors errors;
  open_file("full.txt", file_mode::output, 1);
  write_text(1, "abcdef");
  close_file(1);
  EXPECT_EQ(errors.value(), error_disk_full);
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(file_bytes("full.txt"), "ab");
}

TEST_F(files_posix, AReadCutShortBySignalsIsMadeAgainAndNoByteIsLost) {
  static int reads = 0;
  reads = 0;
  put_file("job.txt", "first\r\nsecond\r\n");
  using read_signature = ssize_t(int, void*, size_t);
  scoped_system_call<read_signature> swap(
      files_system_calls(), "read", [](int fd, void* buffer, size_t size) -> ssize_t {
        if (++reads % 2 == 1) {
          errno = EINTR;
          return -1;
        }
        return ::read(fd, buffer, size < 3 ? size : 3);  // a few bytes at a time
      });
  open_file("job.txt", file_mode::input, 1);
  EXPECT_EQ(read_line(1), "first");
  EXPECT_EQ(read_line(1), "second");
  EXPECT_TRUE(at_end(1));
  EXPECT_GT(reads, 6);
}

TEST_F(files_posix, AnOpenRefusedForAReasonOfItsOwnMapsToItsErrorNumber) {
  static int refusal = 0;
  using open_signature = int(const char*, int, mode_t);
  scoped_system_call<open_signature> swap(files_system_calls(), "open",
                                          [](const char*, int, mode_t) {
                                            errno = refusal;
                                            return -1;
                                          });
  const struct {
    int code;
    int error;
  } cases[] = {{ENOSPC, error_disk_full}, {EACCES, error_access}, {EIO, error_access},
               {EAGAIN, error_permission_denied}, {ENAMETOOLONG, error_bad_file_name}};
  for (const auto& one : cases) {
    refusal = one.code;
    procedure_errors errors;
    open_file("any.txt", file_mode::output, 1);
    EXPECT_EQ(errors.value(), one.error) << one.code;
    EXPECT_EQ(free_file_number(), 1);
  }
}

TEST_F(files_posix, AnOpenCutShortBySignalsIsMadeAgain) {
  static int opens = 0;
  opens = 0;
  put_file("job.txt", "line\r\n");
  using open_signature = int(const char*, int, mode_t);
  scoped_system_call<open_signature> swap(files_system_calls(), "open",
                                          [](const char* path, int flags, mode_t mode) {
                                            if (++opens <= 2) {
                                              errno = EINTR;
                                              return -1;
                                            }
                                            return ::open(path, flags, mode);
                                          });
  procedure_errors errors;
  open_file("job.txt", file_mode::input, 1);
  EXPECT_EQ(errors.value(), 0);
  EXPECT_EQ(read_line(1), "line");
  EXPECT_EQ(opens, 3);
}

}  // namespace

