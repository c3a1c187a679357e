// The POSIX console device: the terminal on standard output (or standard error), drawn through
// a model of its cells with one write per console operation, and raw key input from the
// controlling terminal.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <deque>

#include "common/console_device.hpp"
#include "common/terminal_keys.hpp"
#include "common/terminal_screen.hpp"

namespace {

// The input mode found at start-up, given back at the end, at exit and on fatal signals.
// Only async-signal-safe calls touch it after it is saved.
termios saved_input_mode;
volatile sig_atomic_t input_mode_saved = 0;
int mode_fd = -1;

void restore_input_mode() {
  if (input_mode_saved != 0) tcsetattr(mode_fd, TCSANOW, &saved_input_mode);
}

void restore_and_die(int signal_number) {
  restore_input_mode();
  // The handler was installed with SA_RESETHAND: the default action ends the process now.
  raise(signal_number);
}

// Set when the terminal may have changed its size: the size is asked only then.
volatile sig_atomic_t size_may_have_changed = 1;

void note_size_change(int) { size_may_have_changed = 1; }

// True when SIGWINCH now marks size changes; false when someone else handles it.
bool watch_size_changes() {
  struct sigaction old_action {};
  sigaction(SIGWINCH, nullptr, &old_action);
  if (old_action.sa_handler == note_size_change) return true;
  if (old_action.sa_handler != SIG_DFL) return false;
  struct sigaction action {};
  action.sa_handler = note_size_change;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(SIGWINCH, &action, nullptr) == 0;
}

void guard_input_mode() {
  static bool guarded = false;
  if (guarded) return;
  guarded = true;
  std::atexit(restore_input_mode);
  const int fatal_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGABRT,
                               SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGPIPE};
  for (int signal_number : fatal_signals) {
    struct sigaction old_action {};
    sigaction(signal_number, nullptr, &old_action);
    if (old_action.sa_handler != SIG_DFL) continue;  // ignored or handled by someone else
    struct sigaction action {};
    action.sa_handler = restore_and_die;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signal_number, &action, nullptr);
  }
}

// Raw keys: no line editing, no echo, no signals from Ctrl+C / Ctrl+Z / Ctrl+\, no flow
// control, Enter as CR. Output processing stays as it was.
void make_raw(termios& mode) {
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
}

long long monotonic_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A signal (a size change) cuts the wait short: wait on for the rest of the time.
bool wait_readable(int fd, int milliseconds) {
  const long long deadline = monotonic_ms() + milliseconds;
  for (;;) {
    pollfd one{fd, POLLIN, 0};
    const int ready = poll(&one, 1, milliseconds);
    if (ready >= 0 || errno != EINTR) return ready > 0 && (one.revents & POLLIN) != 0;
    milliseconds = static_cast<int>(std::max(0LL, deadline - monotonic_ms()));
  }
}

// Reads what is there without waiting; false when nothing came.
bool read_available(int fd, text& into) {
  bool got = false;
  char buffer[256];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count > 0) {
      into.append(buffer, static_cast<size_t>(count));
      got = true;
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    return got;
  }
}

void write_all(int fd, const text& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    done += static_cast<size_t>(count);
  }
}

int terminal_output_fd() {
  if (isatty(STDOUT_FILENO) != 0) return STDOUT_FILENO;
  if (isatty(STDERR_FILENO) != 0) return STDERR_FILENO;
  return -1;
}

console_size terminal_size(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    return {size.ws_col, size.ws_row};
  }
  return {80, 24};
}

class posix_terminal : public console_device {
 public:
  posix_terminal()
      : output_(terminal_output_fd()),
        screen_(output_ >= 0 ? terminal_size(output_) : console_size{80, 24}, {0, 0}) {}

  void start() override {
    if (input_ < 0) input_ = open("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (isatty(STDIN_FILENO) != 0 && input_mode_saved == 0 &&
        tcgetattr(STDIN_FILENO, &saved_input_mode) == 0) {
      mode_fd = STDIN_FILENO;
      input_mode_saved = 1;
      guard_input_mode();
      termios raw = saved_input_mode;
      make_raw(raw);
      tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    if (output_ >= 0) {
      size_watched_ = watch_size_changes();
      screen_.set_cursor(ask_cursor_position());
      // The terminal's cursor is where it said: nothing to draw for it.
      screen_.take_drawing();
    }
  }

  void finish() override {
    show();
    restore_input_mode();
  }

  bool present() override { return output_ >= 0; }

  console_size size() override {
    if (output_ >= 0 && (!size_watched_ || size_may_have_changed != 0)) {
      // Cleared before asking: a change during the question is seen next time.
      size_may_have_changed = 0;
      screen_.resize(terminal_size(output_));
    }
    return screen_.size();
  }

  console_position cursor() override { return screen_.cursor(); }

  void set_cursor(console_position at) override { screen_.set_cursor(at); }

  void set_attribute(uint8_t attribute) override { screen_.set_attribute(attribute); }

  void write_cells(console_position at, const text& bytes, uint8_t attribute) override {
    screen_.write_cells(at, bytes, attribute);
  }

  void scroll_up(uint8_t fill_attribute) override { screen_.scroll_up(fill_attribute); }

  // One write for the whole operation.
  void show() override {
    const text bytes = screen_.take_drawing();
    if (output_ >= 0 && !bytes.empty()) write_all(output_, bytes);
  }

  bool peek_event(console_event& event) override {
    if (events_.empty()) read_keys();
    if (events_.empty()) return false;
    event = events_.front();
    return true;
  }

  void take_event() override {
    if (!events_.empty()) events_.pop_front();
  }

 private:
  // The terminal's cursor, asked with ESC [ 6 n; the top-left cell when no answer comes in time.
  console_position ask_cursor_position() {
    console_position at{0, 0};
    if (input_ < 0 || isatty(input_) == 0) return at;
    // The answer comes on the input side: keep it from echoing or waiting for a line end.
    termios before{};
    const bool switch_mode = tcgetattr(input_, &before) == 0 && (before.c_lflag & ICANON) != 0;
    if (switch_mode) {
      termios quiet = before;
      make_raw(quiet);
      tcsetattr(input_, TCSANOW, &quiet);
    }
    write_all(output_, "\x1b[6n");
    for (int waits = 0; waits < 10; ++waits) {
      if (!wait_readable(input_, 50)) continue;
      read_available(input_, pending_);
      if (take_cursor_report(pending_, at)) break;
    }
    if (switch_mode) tcsetattr(input_, TCSANOW, &before);
    return at;
  }

  // Turns the bytes that arrived into key events. A sequence cut off at the end of what came
  // gets a short wait for its rest; a lone ESC is the Escape key when nothing follows.
  void read_keys() {
    if (input_ < 0) return;
    read_available(input_, pending_);
    while (!pending_.empty()) {
      terminal_key key = decode_terminal_key(pending_, false);
      if (key.used == 0) {
        const bool more = wait_readable(input_, 30) && read_available(input_, pending_);
        if (more) continue;
        key = decode_terminal_key(pending_, true);
        if (key.used == 0) key.used = 1;
      }
      events_.push_back(key.event);
      pending_.erase(0, key.used);
    }
  }

  int output_;
  int input_ = -1;
  bool size_watched_ = false;
  terminal_screen screen_;
  text pending_;
  std::deque<console_event> events_;
};

}  // namespace

console_device& platform_console_device() {
  static posix_terminal device;
  return device;
}
