// The Linux desktop for real: players started without a shell and not waited for, the wave
// player started and stopped.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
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
  platform_desktop_device().start_program(folder.path("player.sh").string(), 6);
  ASSERT_TRUE(appears(folder, "pid"));
  const pid_t player = static_cast<pid_t>(std::stol(folder.read("pid")));
  EXPECT_EQ(kill(player, 0), 0);  // running until asked
  platform_desktop_device().end_started_program();
  ASSERT_TRUE(appears(folder, "signal"));
  EXPECT_EQ(folder.read("signal"), "TERM\n");
  EXPECT_TRUE(process_gone(player));
  platform_desktop_device().end_started_program();  // nothing left to end
  EXPECT_FALSE(has_children());
}

TEST(PosixDesktop, MissingProgramIsIgnored) {
  platform_desktop_device().start_program("no-such-player-anywhere /play x.mp3", 6);
  platform_desktop_device().start_program("", 6);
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
  platform_desktop_device().play_sound("sounds\\intro.wav", 1);
  const bool started = appears(folder, "bin/aplay.pid");
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(started);
  EXPECT_EQ(folder.read("bin/aplay.args"), "-q -- sounds/intro.wav\n");
  EXPECT_TRUE(has_children());
  platform_desktop_device().play_sound("", 1);
  EXPECT_FALSE(has_children());  // stopped and reaped
}

}  // namespace
