// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The POSIX console device on a real terminal: a pseudo-terminal that a child process makes its
// controlling terminal, its standard input and output, with the clock a test clock.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include <functional>
#include <string>

#include "common/time/clock.hpp"
#include "common/console/console.hpp"
#include "common/console/console.hpp"
#include "fake_clock.hpp"

namespace {

// Runs step in a child process whose controlling terminal, standard input, output and error
// are the slave of a new pseudo-terminal; step gets the master and gives a report, which comes
// back as the result (or what went wrong on the way).
std::string on_own_terminal(const std::function<std::string(int master)>& step) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no pseudo-terminal";
  const std::string slave_name = ptsname(master);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    std::string result;
    // A new session without a terminal: the first terminal opened becomes its controlling one.
    const int slave = setsid() < 0 ? -1 : open(slave_name.c_str(), O_RDWR);
    if (slave < 0 || dup2(slave, 0) < 0 || dup2(slave, 1) < 0 || dup2(slave, 2) < 0) {
      result = "the pseudo-terminal is not the child's terminal";
    } else {
      result = step(master);
    }
    (void)!write(report[1], result.data(), result.size());
    _exit(0);
  }
  close(report[1]);
  std::string result;
  char buffer[256];
  for (;;) {
    pollfd readable{report[0], POLLIN, 0};
    if (poll(&readable, 1, 20000) <= 0) {
      result += " (no report within 20 s)";
      kill(child, SIGKILL);
      break;
    }
    const ssize_t got = read(report[0], buffer, sizeof buffer);
    if (got <= 0) break;
    result.append(buffer, static_cast<size_t>(got));
  }
  close(report[0]);
  close(master);
  waitpid(child, nullptr, 0);
  return result;
}

// True when a byte is waiting on standard input within five seconds.
bool input_waiting() {
  pollfd readable{0, POLLIN, 0};
  return poll(&readable, 1, 5000) == 1;
}

// The terminal is read for keys at most once per millisecond of the clock: six keys typed ahead
// come out one per millisecond, however often the program polls within one, and the key wait
// (a millisecond's sleep, then a poll) still gives each at its first poll.
TEST(PosixConsole, ReadsTheTerminalForKeysAtMostOncePerMillisecond) {
  const std::string report = on_own_terminal([](int master) {
    console_device& terminal = platform_console_device();
    if (!terminal.present()) return std::string("the console device has no terminal");
    fake_clock clock({0, 0, 1, 0});
    scoped_install use(clock_seam, clock);
    console_start();
    if (write(master, "abcdef", 6) != 6 || !input_waiting()) return std::string("nothing typed");
    std::string result;
    for (int millisecond = 0; millisecond < 3; ++millisecond) {
      std::string keys;
      for (int poll = 0; poll < 50; ++poll) keys += poll_key();
      result += "[" + keys + "]";
      sleep_ms(1);
    }
    // Should the keys be gone already, one more comes after 5 ms, so the wait ends.
    const uint64_t slept_before = clock.total_slept();
    clock.on_sleep = [&](uint32_t) {
      if (clock.total_slept() - slept_before == 5 && write(master, "z", 1) == 1) input_waiting();
    };
    result += " wait " + wait_key();
    result += " after " + std::to_string(clock.total_slept() - slept_before) + " ms";
    console_stop();
    return result;
  });
  EXPECT_EQ(report, "[a][b][c] wait d after 1 ms");
}

// Any change of the clock's millisecond lets the next look through, back as well as forward: at
// midnight and when the clock is set back, the keys typed ahead are read at once.
TEST(PosixConsole, ReadsTheTerminalForKeysAgainAfterTheClockGoesBack) {
  const std::string report = on_own_terminal([](int master) {
    console_device& terminal = platform_console_device();
    if (!terminal.present()) return std::string("the console device has no terminal");
    fake_clock clock({23, 59, 59, 998});
    scoped_install use(clock_seam, clock);
    console_start();
    if (write(master, "abcde", 5) != 5 || !input_waiting()) return std::string("nothing typed");
    std::string result;
    const auto look = [&result] {
      std::string keys;
      for (int poll = 0; poll < 10; ++poll) keys += poll_key();
      result += "[" + keys + "]";
    };
    look();
    sleep_ms(1);  // 23:59:59.999
    look();
    sleep_ms(1);  // midnight
    look();
    sleep_ms(5);
    look();
    clock.set({0, 0, 0, 2});  // set back
    look();
    console_stop();
    return result;
  });
  EXPECT_EQ(report, "[a][b][c][d][e]");
}

// Raw keys though a signal cuts the mode's setting short: a key typed then comes without Enter.
TEST(PosixConsole, TheRawKeyModeIsSetThoughASignalCutsTheCallShort) {
  const std::string report = on_own_terminal([](int) {
    static int calls = 0;
    calls = 0;
    using set_signature = int(int, int, const termios*);
    scoped_system_call<set_signature> swap(
        console_system_calls(), "tcsetattr", [](int fd, int when, const termios* mode) {
          if (++calls == 1) {
            errno = EINTR;
            return -1;
          }
          return tcsetattr(fd, when, mode);
        });
    console_start();
    termios now{};
    tcgetattr(0, &now);
    const std::string result = (now.c_lflag & ICANON) != 0 ? "line mode" : "raw";
    console_stop();
    return result + " after " + std::to_string(calls) + " calls";
  });
  EXPECT_EQ(report, "raw after 3 calls");
}

}  // namespace

