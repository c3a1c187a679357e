// The desktop of the Linux build. There is no window system, so there are no top-level windows
// and no console title. A player's command line is split by the Windows rules and the program
// started directly (never through a shell), detached and with its standard input and output on
// /dev/null, so that it can neither be mistaken for a command nor scribble on the typed text.
// A wave file is played by aplay as a child process.
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "presenter/command_split.hpp"
#include "presenter/desktop.hpp"

namespace {

std::vector<char*> argument_pointers(std::vector<text>& words) {
  std::vector<char*> pointers;
  for (text& word : words) pointers.push_back(&word[0]);
  pointers.push_back(nullptr);
  return pointers;
}

// In a child: standard input and output to /dev/null, no other inherited file (the terminal,
// the presenter's files with their locks), its own session without a controlling terminal.
void detach_child() {
  int null_device = open("/dev/null", O_RDWR);
  if (null_device >= 0) {
    dup2(null_device, 0);
    dup2(null_device, 1);
    dup2(null_device, 2);
  }
  closefrom(3);
  setsid();
}

// Starts words[0] with the arguments, found on the PATH; returns its process id or -1.
pid_t start_child(std::vector<text> words) {
  std::vector<char*> arguments = argument_pointers(words);
  pid_t child = fork();
  if (child == 0) {
    detach_child();
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  return child;
}

// The sound playing now: the aplay child, or -1.
pid_t sound_player = -1;

void stop_sound() {
  if (sound_player <= 0) return;
  // An aplay that has ended by itself is reaped here and not signalled.
  if (waitpid(sound_player, nullptr, WNOHANG) == 0) {
    kill(sound_player, SIGTERM);
    waitpid(sound_player, nullptr, 0);
  }
  sound_player = -1;
}

// The stand-in for Windows file names: the backslash is the path separator.
text posix_file_name(const text& name) { return with_forward_slashes(name); }

class posix_desktop : public desktop_device {
 public:
  ~posix_desktop() override { stop_sound(); }

  void enumerate_windows(window_step, intptr_t) override {}
  text window_title(window_handle) override { return text(); }
  console_title_read console_title() override { return console_title_read{}; }
  void request_foreground(window_handle) override {}
  void request_close(window_handle, uint32_t) override {}

  void start_program(const text& command_line, int) override {
    std::vector<text> words = split_command_line(command_line);
    if (words.empty() || words[0].empty()) return;
    // A double fork: the player becomes the child of init, which reaps it, and the presenter
    // waits only for the short-lived middle process.
    pid_t middle = fork();
    if (middle == 0) {
      _exit(start_child(words) > 0 ? 0 : 1);
    }
    if (middle > 0) waitpid(middle, nullptr, 0);
  }

  void play_sound(const text& name, uint32_t) override {
    stop_sound();
    if (name.empty()) return;
    sound_player = start_child({"aplay", "-q", "--", posix_file_name(name)});
  }
};

}  // namespace

desktop_device& platform_desktop_device() {
  static posix_desktop desktop;
  return desktop;
}
