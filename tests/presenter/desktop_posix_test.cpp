// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The Linux desktop for real: players found on the PATH and started without a shell and not
// waited for, held by a pidfd before they run, the wave player started and stopped.
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "presenter/desktop.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// Waits up to ten seconds for a file to appear.
bool appears(const scratch_folder& folder, const std::string& name) {
  for (int i = 0; i < 1000; ++i) {
    if (folder.exists(name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void write_script(const scratch_folder& folder, const std::string& name, const std::string& body) {
  folder.write(name, "#!/bin/sh\n" + body);
  std::filesystem::permissions(folder.path(name), std::filesystem::perms::owner_all);
}

bool has_children() {
  return !(waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD);
}

TEST(PosixDesktop, StartsTheProgramDirectlyWithoutWaitingAndAwayFromTheTerminal) {
  scratch_folder folder{scratch_folder::entered_work};
  // The player notes its arguments and where its output goes, then waits for "go" before it
  // ends: start_program returning at all shows that nobody waits for it.
  write_script(folder, "player.sh",
               "for a in \"$@\"; do echo \"[$a]\"; done > args.tmp\n"
               "fds=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2); echo \"$fds\" > fds.tmp\n"
               "echo noise; echo noise >&2\n"
               "while [ ! -e go ]; do sleep 0.01; done\n"
               "mv args.tmp args; touch done\n");
  const text command = folder.path("player.sh").string() + " /play \"my song.mp3\" ; touch pwned $(id)";
  platform_desktop_device().start_program(command, 6);
  folder.write("go", "");
  ASSERT_TRUE(appears(folder, "done"));
  EXPECT_EQ(folder.read("args"), "[/play]\n[my song.mp3]\n[;]\n[touch]\n[pwned]\n[$(id)]\n");
  EXPECT_EQ(folder.read("fds.tmp"), "/dev/null\n/dev/null\n/dev/null\n");
  EXPECT_FALSE(folder.exists("pwned"));
  EXPECT_FALSE(has_children());  // nothing left to reap: no zombie
}

bool process_gone(pid_t pid) {
  for (int i = 0; i < 1000; ++i) {
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The program started last is asked to end with SIGTERM, once; it is not the presenter's child,
// so nothing is left to reap.
TEST(PosixDesktop, EndsTheStartedProgramWithSigterm) {
  scratch_folder folder{scratch_folder::entered_work};
  write_script(folder, "player.sh",
               "trap 'echo TERM > signal; exit 0' TERM\n"
               "echo $$ > pid.tmp; mv pid.tmp pid\n"
               "while :; do sleep 0.01; done\n");
  // The start reached a program file, and the request to end reached the program.
  EXPECT_TRUE(platform_desktop_device().start_program(folder.path("player.sh").string(), 6));
  ASSERT_TRUE(appears(folder, "pid"));
  const pid_t player = static_cast<pid_t>(std::stol(folder.read("pid")));
  EXPECT_EQ(kill(player, 0), 0);  // running until asked
  EXPECT_TRUE(platform_desktop_device().end_started_program());
  ASSERT_TRUE(appears(folder, "signal"));
  EXPECT_EQ(folder.read("signal"), "TERM\n");
  EXPECT_TRUE(process_gone(player));
  EXPECT_FALSE(platform_desktop_device().end_started_program());  // nothing left to end
  EXPECT_FALSE(has_children());
}

#if defined(__x86_64__)
constexpr uint32_t this_audit_arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t this_audit_arch = AUDIT_ARCH_AARCH64;
#endif

// A seccomp filter that hands every pidfd_open of this process (and of what it starts) to a
// supervisor, which holds the call until it answers; the filter's listener, or -1.
int hold_pidfd_opens() {
#ifdef __NR_pidfd_open
  sock_filter steps[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, this_audit_arch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pidfd_open, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof steps / sizeof steps[0]), steps};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
  return static_cast<int>(
      syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
#else
  return -1;
#endif
}

bool byte_within(int fd, char& byte, int milliseconds) {
  pollfd readable{fd, POLLIN, 0};
  return poll(&readable, 1, milliseconds) == 1 && read(fd, &byte, 1) == 1;
}

std::string link_target(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::read_symlink(path, ignored).string();
}

// True while the process has not replaced its program (it still runs this test program) and
// is blocked reading: the started program waiting at its gate.
bool waits_at_the_gate(pid_t process) {
  const std::string at = "/proc/" + std::to_string(process);
  if (link_target(at + "/exe") != link_target("/proc/self/exe")) return false;
  std::ifstream call(at + "/syscall");
  long number = -1;
  return static_cast<bool>(call >> number) && number == SYS_read;
}

// The started program cannot run before the presenter holds a pidfd of it. The presenter, a
// child process here, has each pidfd_open held by this test until it answers: while the call
// is held, the started program must be waiting (not yet running its program); once started,
// the stand-in player looks at once whether the presenter holds a pidfd that names it.
TEST(PosixDesktop, TheStartedProgramRunsOnlyOnceThePresenterHoldsItsPidfd) {
#if !defined(__x86_64__) && !defined(__aarch64__)
  GTEST_SKIP() << "the seccomp filter knows only x86-64 and AArch64";
#endif
  scratch_folder folder{scratch_folder::entered_work};
  write_script(folder, "player.sh",
               "# $1: the presenter's process id; $2: where the verdict goes\n"
               "verdict='not held'\n"
               "for info in /proc/$1/fdinfo/*; do\n"
               "  grep -qx \"Pid:[[:space:]]*$$\" \"$info\" 2>/dev/null && verdict=held\n"
               "done\n"
               "echo \"$verdict\" > \"$2.tmp\"; mv \"$2.tmp\" \"$2\"\n");
  const std::string verdict = folder.file("verdict");
  int to_test[2];
  int to_presenter[2];
  ASSERT_EQ(pipe2(to_test, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(to_presenter, O_CLOEXEC), 0);
  const pid_t presenter = fork();
  ASSERT_GE(presenter, 0);
  if (presenter == 0) {
    const int listener = hold_pidfd_opens();
    const char number = static_cast<char>(listener);  // a low descriptor number, or -1
    char go = 0;
    if (write(to_test[1], &number, 1) != 1 || listener < 0 || !byte_within(to_presenter[0], go, 20000)) _exit(1);
    close(listener);  // the test holds it now
    platform_desktop_device().start_program(
        folder.file("player.sh") + " " + std::to_string(getpid()) + " " + verdict, 6);
    const char started = 's';
    (void)!write(to_test[1], &started, 1);
    byte_within(to_presenter[0], go, 20000);  // kept alive until the stand-in has looked
    _exit(0);
  }
  close(to_test[1]);
  close(to_presenter[0]);
  std::string seen_while_held = "no pidfd_open";
  std::string seen_after;
  char number = -1;
  const int presenter_fd = static_cast<int>(syscall(SYS_pidfd_open, presenter, 0));
  const int listener = byte_within(to_test[0], number, 10000) && number >= 0 && presenter_fd >= 0
                           ? static_cast<int>(syscall(SYS_pidfd_getfd, presenter_fd, number, 0))
                           : -1;
  const char go = 'g';
  if (listener < 0) {
    seen_while_held = "no seccomp listener (" + std::to_string(number) + ")";
  } else if (write(to_presenter[1], &go, 1) == 1) {
    pollfd notified{listener, POLLIN, 0};
    seccomp_notif request{};
    if (poll(&notified, 1, 10000) == 1 && ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &request) == 0) {
      // The presenter is held in pidfd_open of the started program.
      const auto started = static_cast<pid_t>(request.data.args[0]);
      seen_while_held = "neither within 10 s";
      for (int look = 0; look < 5000; ++look) {
        if (folder.exists("verdict")) {
          seen_while_held = "ran: " + folder.read("verdict");
          break;
        }
        if (waits_at_the_gate(started)) {
          seen_while_held = "waits at the gate";
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      seccomp_notif_resp answer{};
      answer.id = request.id;
      answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
      ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
    }
    char started = 0;
    if (byte_within(to_test[0], started, 10000) && appears(folder, "verdict")) {
      seen_after = folder.read("verdict");
    }
    (void)!write(to_presenter[1], &go, 1);
  }
  for (int fd : {listener, presenter_fd, to_test[0], to_presenter[1]}) {
    if (fd >= 0) close(fd);
  }
  kill(presenter, SIGKILL);  // ended already unless something above went wrong
  waitpid(presenter, nullptr, 0);
  EXPECT_EQ(seen_while_held, "waits at the gate");
  EXPECT_EQ(seen_after, "held\n") << "the stand-in player's look at the presenter's pidfds";
}

// A name without a folder is the first program file of that name on the PATH (the search that
// jobcheck tells, program_search.hpp); a file of commands without a #! line runs by the shell.
TEST(PosixDesktop, APlayerByNameIsTheFirstProgramFileOnThePath) {
  scratch_folder folder{scratch_folder::entered_work};
  std::filesystem::create_directory(folder.path("first"));
  std::filesystem::create_directory(folder.path("second"));
  folder.write("first/player", "#!/bin/sh\ntouch wrong\n");  // not a program file: no x bit
  folder.write("second/player", "touch \"ran $1\"\n");
  std::filesystem::permissions(folder.path("second/player"), std::filesystem::perms::owner_all);
  const std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "";
  const std::string folders = folder.path("first").string() + ":" + folder.path("second").string();
  setenv("PATH", (folders + ":" + path).c_str(), 1);
  platform_desktop_device().start_program("player intro.mp3", 6);
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(appears(folder, "ran intro.mp3"));
  EXPECT_FALSE(folder.exists("wrong"));
}

// A kernel without pidfds (before Linux 5.3, or a sandbox that refuses the calls): the player
// still starts, and the close step sends it nothing, since only a pidfd names it for sure. The
// presenter, a child process here, has both pidfd calls refused with ENOSYS by a seccomp filter.
TEST(PosixDesktop, WithoutPidfdsThePlayerStartsAndIsSentNothing) {
#if !defined(__x86_64__) && !defined(__aarch64__)
  GTEST_SKIP() << "the seccomp filter knows only x86-64 and AArch64";
#else
  scratch_folder folder{scratch_folder::entered_work};
  write_script(folder, "player.sh",
               "trap 'echo TERM > signal; exit 0' TERM\n"
               "echo $$ > pid.tmp; mv pid.tmp pid\n"
               "while [ ! -e stop ]; do sleep 0.01; done\n");
  const pid_t presenter = fork();
  ASSERT_GE(presenter, 0);
  if (presenter == 0) {
    sock_filter steps[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, this_audit_arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pidfd_open, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pidfd_send_signal, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof steps / sizeof steps[0]), steps};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0 ||
        syscall(SYS_pidfd_open, getpid(), 0) != -1 || errno != ENOSYS) {
      _exit(2);
    }
    platform_desktop_device().start_program(folder.file("player.sh"), 6);
    if (!appears(folder, "pid")) _exit(3);
    platform_desktop_device().end_started_program();
    _exit(0);
  }
  int status = -1;
  waitpid(presenter, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "2: the filter, 3: the player did not start";
  const pid_t player = static_cast<pid_t>(std::stol(folder.read("pid")));
  // A SIGTERM sent would be handled within this time; none may come.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(folder.exists("signal"));
  EXPECT_EQ(kill(player, 0), 0) << "the player runs on";
  folder.write("stop", "");
  EXPECT_TRUE(process_gone(player));
#endif
}

TEST(PosixDesktop, MissingProgramIsIgnored) {
  // Neither start reaches a program file.
  EXPECT_FALSE(platform_desktop_device().start_program("no-such-player-anywhere /play x.mp3", 6));
  EXPECT_FALSE(platform_desktop_device().start_program("", 6));
  EXPECT_FALSE(has_children());
}

TEST(PosixDesktop, NoWindowsAndNoConsoleTitle) {
  EXPECT_FALSE(platform_desktop_device().has_windows());
  static int steps = 0;
  platform_desktop_device().enumerate_windows([](window_handle) { return ++steps > 0; }, 123);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(platform_desktop_device().console_title().count, 0);
}

TEST(PosixDesktop, WavePlayedByAplayAndStoppedByTheNullName) {
  scratch_folder folder{scratch_folder::entered_work};
  std::filesystem::create_directory(folder.path("bin"));
  write_script(folder, "bin/aplay", "echo \"$@\" > \"$0.args\"; echo $$ > \"$0.pid\"; exec sleep 60\n");
  const std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "";
  setenv("PATH", (folder.path("bin").string() + ":" + path).c_str(), 1);
  const bool answered = platform_desktop_device().play_sound("sounds\\intro.wav", 1);
  const bool started = appears(folder, "bin/aplay.pid");
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(started);
  EXPECT_TRUE(answered);  // the sound player was started
  EXPECT_EQ(folder.read("bin/aplay.args"), "-q -- sounds/intro.wav\n");
  EXPECT_TRUE(has_children());
  platform_desktop_device().play_sound("", 1);
  EXPECT_FALSE(has_children());  // stopped and reaped
}

// The sound is stopped when the look at it fails (a signal, an error), and a refused signal
// does not leave the stop waiting for a player that runs on.
TEST(PosixDesktop, TheSoundStopsThoughWaitpidFailsAndARefusedSignalDoesNotHang) {
  scratch_folder folder{scratch_folder::entered_work};
  std::filesystem::create_directory(folder.path("bin"));
  write_script(folder, "bin/aplay", "echo $$ > \"$0.pid\"; exec sleep 60\n");
  const std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "";
  setenv("PATH", (folder.path("bin").string() + ":" + path).c_str(), 1);
  using waitpid_signature = pid_t(pid_t, int*, int);
  using kill_signature = int(pid_t, int);
  for (const int error : {EINTR, EIO}) {
    static int failing = 0;
    failing = error;
    std::filesystem::remove(folder.path("bin/aplay.pid"));
    platform_desktop_device().play_sound("intro.wav", 1);
    ASSERT_TRUE(appears(folder, "bin/aplay.pid"));
    // The first look, the one without waiting, fails.
    static bool failed = false;
    failed = false;
    scoped_system_call<waitpid_signature> swap(
        desktop_system_calls(), "waitpid", [](pid_t process, int* status, int options) {
          if (!failed && (options & WNOHANG) != 0) {
            failed = true;
            errno = failing;
            return pid_t{-1};
          }
          return waitpid(process, status, options);
        });
    platform_desktop_device().play_sound("", 1);
    EXPECT_FALSE(has_children()) << error;
  }
  std::filesystem::remove(folder.path("bin/aplay.pid"));
  platform_desktop_device().play_sound("intro.wav", 1);
  ASSERT_TRUE(appears(folder, "bin/aplay.pid"));
  {
    scoped_system_call<kill_signature> swap(desktop_system_calls(), "kill", [](pid_t, int) {
      errno = EPERM;
      return -1;
    });
    platform_desktop_device().play_sound("", 1);  // returns: the player runs on
  }
  EXPECT_TRUE(has_children());
  const pid_t left = std::stoi(folder.read("bin/aplay.pid"));
  kill(left, SIGKILL);
  waitpid(left, nullptr, 0);
  setenv("PATH", path.c_str(), 1);
  EXPECT_FALSE(has_children());
}

}  // namespace

