// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The desktop of the Linux build. There is no window system, so there are no top-level windows
// and no console title. A player's command line is split by the Windows rules and the program
// file that the program search finds started directly (a shell runs only a file of commands
// without a #! line, as execvp would), detached and with its standard input and output on
// /dev/null, so that it can neither be mistaken for a command nor scribble on the typed text.
// The presenter keeps a pidfd of the player, so that the close step can end it without ever
// signalling another process that got its number later. A wave file is played by aplay as a
// child process.
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "common/files/posix_path.hpp"
#include "presenter/command_arguments.hpp"
#include "common/seam/system_calls.hpp"
#include "presenter/desktop.hpp"
#include "presenter/program_search_posix.hpp"

namespace {

// The pidfd calls go to the kernel directly: glibc's wrappers came only with 2.36, and a
// libc6-dev of Debian 12 declares them without C linkage, so a C++ unit that calls them does not
// link there. Each gives -1 with errno set when the kernel has no pidfds.
system_call<int(pid_t)> pidfd_open_call{
    "pidfd_open",
    [](pid_t process) { return static_cast<int>(syscall(SYS_pidfd_open, process, 0u)); }, -1};
system_call<int(int, int)> pidfd_send_signal_call{
    "pidfd_send_signal",
    [](int pidfd, int signal_number) {
      return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, signal_number, nullptr, 0u));
    },
    -1};

// The other calls of this device, each through its entry.
system_call<pid_t()> fork_call{"fork", []() { return ::fork(); }, -1};
system_call<int(int*, int)> pipe2_call{
    "pipe2", [](int* ends, int flags) { return ::pipe2(ends, flags); }, -1};
system_call<ssize_t(int, void*, size_t)> read_call{
    "read", [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }, -1};
system_call<ssize_t(int, const void*, size_t)> write_call{
    "write", [](int fd, const void* bytes, size_t size) { return ::write(fd, bytes, size); }, -1,
    2};
system_call<int(const char*, int)> open_call{
    "open", [](const char* path, int flags) { return ::open(path, flags); }, -1};
system_call<int(int)> close_call{"close", [](int fd) { return ::close(fd); }, -1};
system_call<int(int, int)> dup2_call{"dup2", [](int from, int to) { return ::dup2(from, to); }, -1};
system_call<pid_t()> setsid_call{"setsid", []() { return ::setsid(); }, -1};
system_call<int(const char*, char* const*)> execv_call{
    "execv", [](const char* file, char* const* arguments) { return ::execv(file, arguments); },
    -1};
system_call<pid_t(pid_t, int*, int)> waitpid_call{
    "waitpid", [](pid_t process, int* status, int options) {
      return ::waitpid(process, status, options);
    },
    -1};
system_call<int(pid_t, int)> kill_call{
    "kill", [](pid_t process, int signal_number) { return ::kill(process, signal_number); }, -1};

system_call_entry* const calls[] = {&pidfd_open_call, &pidfd_send_signal_call,
                                    &fork_call,       &pipe2_call,
                                    &read_call,       &write_call,
                                    &open_call,       &close_call,
                                    &dup2_call,       &setsid_call,
                                    &execv_call,      &waitpid_call,
                                    &kill_call};

int open_pidfd(pid_t process) { return pidfd_open_call(process); }

bool signal_through_pidfd(int pidfd, int signal_number) {
  return pidfd_send_signal_call(pidfd, signal_number) == 0;
}

// waitpid made again when a signal cuts it short.
pid_t wait_for(pid_t process, int options) {
  pid_t result;
  do {
    result = waitpid_call(process, nullptr, options);
  } while (result < 0 && errno == EINTR);
  return result;
}

std::vector<char*> argument_pointers(std::vector<text>& words) {
  std::vector<char*> pointers;
  for (text& word : words) pointers.push_back(&word[0]);
  pointers.push_back(nullptr);
  return pointers;
}

// A program to run: the file that the program search found for words[0] (program_search.hpp,
// the search jobcheck tells too), its arguments, and the same through the shell for a file of
// commands without a #! line, as execvp runs one. Made before the fork: the child only execs.
struct program_run {
  text file;  // empty: none found
  std::vector<text> words;
  std::vector<text> shell_words;
  std::vector<char*> arguments;
  std::vector<char*> shell_arguments;

  program_run(const text& found, std::vector<text> argument_words)
      : file(found), words(std::move(argument_words)) {
    shell_words = words;
    shell_words.front() = file;
    shell_words.insert(shell_words.begin(), "/bin/sh");
    arguments = argument_pointers(words);
    shell_arguments = argument_pointers(shell_words);
  }
  program_run(const program_run&) = delete;
  program_run& operator=(const program_run&) = delete;
};

// In a child: becomes the program, or ends with 127 as a shell does for a command not found.
[[noreturn]] void exec_program(const program_run& run) {
  if (!run.file.empty()) {
    execv_call(run.file.c_str(), run.arguments.data());
    if (errno == ENOEXEC) execv_call("/bin/sh", run.shell_arguments.data());
  }
  _exit(127);
}

// In a child: standard input and output to /dev/null, no other inherited file (the terminal,
// the presenter's files with their locks), its own session without a controlling terminal.
void detach_child() {
  int null_device = open_call("/dev/null", O_RDWR);
  if (null_device >= 0) {
    dup2_call(null_device, 0);
    dup2_call(null_device, 1);
    dup2_call(null_device, 2);
  }
  closefrom(3);
  setsid_call();
}

// Starts the program; returns its process id or -1.
pid_t start_child(const program_run& run) {
  pid_t child = fork_call();
  if (child == 0) {
    detach_child();
    exec_program(run);
  }
  return child;
}

// Starts the program detached: by a double fork it becomes the child of init (or of the nearest
// subreaper), which reaps it, and the presenter waits only for the short-lived middle process.
// The middle process hands the player's process id back through a pipe; the player waits at a
// gate until the presenter holds a pidfd of it, so the number cannot have been reused by then.
// Gives the pidfd, or -1.
int start_detached(const program_run& run) {
  int id_pipe[2];
  int gate[2];
  if (pipe2_call(id_pipe, O_CLOEXEC) != 0) return -1;
  if (pipe2_call(gate, O_CLOEXEC) != 0) {
    close_call(id_pipe[0]);
    close_call(id_pipe[1]);
    return -1;
  }
  const pid_t middle = fork_call();
  if (middle == 0) {
    close_call(id_pipe[0]);
    close_call(gate[1]);
    const pid_t player = fork_call();
    if (player == 0) {
      char go = 0;
      // Returns when the presenter closes its end, whether or not it got the pidfd.
      while (read_call(gate[0], &go, 1) < 0 && errno == EINTR) {
      }
      detach_child();
      exec_program(run);
    }
    // A write of a few bytes to a pipe arrives whole, in one piece.
    while (write_call(id_pipe[1], &player, sizeof player) < 0 && errno == EINTR) {
    }
    _exit(player > 0 ? 0 : 1);
  }
  close_call(id_pipe[1]);
  close_call(gate[0]);
  int pidfd = -1;
  pid_t player = -1;
  if (middle > 0) {
    ssize_t got;
    while ((got = read_call(id_pipe[0], &player, sizeof player)) < 0 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof player) && player > 0) {
      pidfd = open_pidfd(player);
    }
    wait_for(middle, 0);
  }
  close_call(id_pipe[0]);
  close_call(gate[1]);  // the player goes on to its program
  return pidfd;
}

// The sound playing now: the aplay child, or -1.
pid_t sound_player = -1;

void stop_sound() {
  if (sound_player <= 0) return;
  // An aplay that has ended by itself is reaped here and not signalled. One that this call
  // could not look at is signalled too: not reaped yet, its number names no other process.
  // Only an aplay that took the signal is waited for; a refused signal leaves it running.
  if (wait_for(sound_player, WNOHANG) != sound_player &&
      kill_call(sound_player, SIGTERM) == 0) {
    wait_for(sound_player, 0);
  }
  sound_player = -1;
}

class posix_desktop : public desktop_device {
 public:
  // The end of the run: the sound stopped, the player left to run on, its pidfd given back.
  void stop() override {
    stop_sound();
    forget_started_program();
  }

  bool has_windows() override { return false; }

  void enumerate_windows(window_step, intptr_t) override {}
  text window_title(window_handle) override { return text(); }
  console_title_read console_title() override { return console_title_read{}; }
  void request_foreground(window_handle) override {}
  void request_close(window_handle, uint32_t) override {}

  bool start_program(const text& command_line, int) override {
    std::vector<text> words = split_into_arguments(command_line);
    if (words.empty() || words[0].empty()) return false;
    forget_started_program();
    const text file = program_on_the_path(words[0]);
    const program_run run(file, std::move(words));
    started_program_ = start_detached(run);
    return !run.file.empty() && started_program_ >= 0;
  }

  bool end_started_program() override {
    if (started_program_ < 0) return false;
    // A player that has ended already is not signalled: the pidfd names only the process it
    // was opened for, never a later one with the same number.
    const bool sent = signal_through_pidfd(started_program_, SIGTERM);
    forget_started_program();
    return sent;
  }

  bool play_sound(const text& name, uint32_t) override {
    stop_sound();
    if (name.empty()) return false;
    const program_run run(program_on_the_path("aplay"), {"aplay", "-q", "--", posix_path(name)});
    sound_player = start_child(run);
    return !run.file.empty() && sound_player > 0;
  }

 private:
  void forget_started_program() {
    if (started_program_ >= 0) close_call(started_program_);
    started_program_ = -1;
  }

  int started_program_ = -1;  // pidfd of the player started last, or -1
};

}  // namespace

system_call_table& desktop_system_calls() {
  static system_call_table table{calls};
  return table;
}

desktop_device& platform_desktop_device() {
  static posix_desktop desktop;
  return desktop;
}
