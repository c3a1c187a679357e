// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The POSIX console device: the terminal on standard output (or standard error), drawn through
// a model of its cells with the drawing held until the program pauses or ends, and raw key
// input from the controlling terminal.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <deque>

#include "common/time/clock.hpp"
#include "common/time/stopwatch.hpp"
#include "common/console/console.hpp"
#include "common/console/terminal_keys_posix.hpp"
#include "common/console/terminal_screen_posix.hpp"
#include "common/seam/system_calls.hpp"

namespace {

// The calls of this device, each through its entry.
system_call<int(const char*, int)> open_call{
    "open", [](const char* path, int flags) { return ::open(path, flags); }, -1};
system_call<int(int)> isatty_call{"isatty", [](int fd) { return ::isatty(fd); }, 0};
system_call<int(int, termios*)> tcgetattr_call{
    "tcgetattr", [](int fd, termios* mode) { return ::tcgetattr(fd, mode); }, -1};
system_call<int(int, int, const termios*)> tcsetattr_call{
    "tcsetattr",
    [](int fd, int when, const termios* mode) { return ::tcsetattr(fd, when, mode); }, -1};
system_call<int(int, winsize*)> window_size_call{
    "ioctl", [](int fd, winsize* size) { return ::ioctl(fd, TIOCGWINSZ, size); }, -1};
system_call<int(pollfd*, nfds_t, int)> poll_call{
    "poll", [](pollfd* fds, nfds_t count, int timeout) { return ::poll(fds, count, timeout); },
    -1};
system_call<ssize_t(int, void*, size_t)> read_call{
    "read", [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }, -1};
system_call<ssize_t(int, const void*, size_t)> write_call{
    "write", [](int fd, const void* bytes, size_t size) { return ::write(fd, bytes, size); }, -1,
    2};

system_call_entry* const calls[] = {&open_call,        &isatty_call, &tcgetattr_call,
                                    &tcsetattr_call,   &window_size_call, &poll_call,
                                    &read_call,        &write_call};

// The input mode found at start-up, given back at the end, at exit and on fatal signals.
// Only async-signal-safe calls touch it after it is saved.
termios saved_input_mode;
volatile sig_atomic_t input_mode_saved = 0;
int mode_fd = -1;

// Sets a terminal's mode now; a signal that cuts the call short does not keep the mode from
// being set. Async-signal-safe.
void set_mode(int fd, const termios& mode) {
  while (tcsetattr_call(fd, TCSANOW, &mode) != 0 && errno == EINTR) {
  }
}

void restore_input_mode() {
  if (input_mode_saved != 0) set_mode(mode_fd, saved_input_mode);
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

// A signal (a size change) cuts the wait short: wait on for the rest of the time, taken from
// the stopwatch (the time of day may jump meanwhile).
bool wait_readable(int fd, int milliseconds) {
  stopwatch_device& stopwatch = current_stopwatch();
  const double deadline = stopwatch.milliseconds() + milliseconds;
  for (;;) {
    pollfd one{fd, POLLIN, 0};
    const int ready = poll_call(&one, 1, milliseconds);
    if (ready >= 0 || errno != EINTR) return ready > 0 && (one.revents & POLLIN) != 0;
    milliseconds = static_cast<int>(std::max(0.0, deadline - stopwatch.milliseconds()));
  }
}

// Reads one byte if one is there, without waiting; false when none came. A descriptor that
// may block (standard input, whose flags are shared with the shell) is asked first.
bool read_byte(int fd, bool may_block, text& into) {
  if (may_block && !wait_readable(fd, 0)) return false;
  for (;;) {
    char byte = 0;
    const ssize_t count = read_call(fd, &byte, 1);
    if (count == 1) {
      into += byte;
      return true;
    }
    if (count < 0 && errno == EINTR) continue;
    return false;
  }
}

void write_all(int fd, const text& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write_call(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    done += static_cast<size_t>(count);
  }
}

// The keys' terminal: the controlling terminal, opened for this program alone so that its
// reads never wait. Where that open fails (no controlling terminal, an error of the device, a
// signal again and again), standard input when it is a terminal; -1 when there is none.
constexpr int tty_open_attempts = 10;

int open_key_input() {
  for (int attempt = 0; attempt < tty_open_attempts; ++attempt) {
    const int fd = open_call("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno != EINTR) break;
  }
  return isatty_call(STDIN_FILENO) != 0 ? STDIN_FILENO : -1;
}

int terminal_output_fd() {
  if (isatty_call(STDOUT_FILENO) != 0) return STDOUT_FILENO;
  if (isatty_call(STDERR_FILENO) != 0) return STDERR_FILENO;
  return -1;
}

console_size terminal_size(int fd) {
  winsize size{};
  if (window_size_call(fd, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    return {size.ws_col, size.ws_row};
  }
  return assumed_console_size;
}

class posix_terminal : public console_device {
 public:
  posix_terminal()
      : output_(terminal_output_fd()),
        screen_(output_ >= 0 ? terminal_size(output_) : assumed_console_size,
                freed_row_fill_for(std::getenv("TERM"))) {}

  // The input mode is switched here; the terminal itself is asked nothing until an operation
  // needs its cursor, so a program that never uses the console never writes to it or reads it.
  void start() override {
    if (input_ < 0) input_ = open_key_input();
    if (isatty_call(STDIN_FILENO) != 0 && input_mode_saved == 0 &&
        tcgetattr_call(STDIN_FILENO, &saved_input_mode) == 0) {
      mode_fd = STDIN_FILENO;
      input_mode_saved = 1;
      guard_input_mode();
      termios raw = saved_input_mode;
      make_raw(raw);
      // TCSANOW: what was typed ahead stays in the terminal's queue.
      set_mode(STDIN_FILENO, raw);
    }
    if (output_ >= 0) size_watched_ = watch_size_changes();
  }

  void stop() override {
    flush();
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

  console_position cursor() override {
    learn_cursor();
    return screen_.cursor();
  }

  void set_cursor(console_position at) override {
    learn_cursor();
    screen_.set_cursor(at);
  }

  void set_attribute(uint8_t attribute) override { screen_.set_attribute(attribute); }

  // A long text is drawn row by row: the drawing held stays small within one operation too.
  void write_cells(console_position at, const text& bytes, uint8_t attribute) override {
    learn_cursor();
    screen_.write_cells(at, bytes, attribute);
    show();
  }

  void scroll_up(uint8_t fill_attribute) override {
    learn_cursor();
    screen_.scroll_up(fill_attribute);
  }

  // The drawing is held until the program pauses or ends; only a large one goes out earlier,
  // so that the held bytes stay few.
  void show() override {
    if (screen_.drawing_size() >= held_drawing_limit) flush();
  }

  // One write for everything drawn since the last.
  void flush() override {
    const text bytes = screen_.take_drawing();
    if (output_ >= 0 && !bytes.empty()) write_all(output_, bytes);
  }

  bool peek_event(console_event& event) override {
    if (events_.empty() && may_look_for_keys()) read_key();
    if (events_.empty()) return false;
    event = events_.front();
    return true;
  }

  void take_event() override {
    if (!events_.empty()) events_.pop_front();
  }

  // With no terminal to read keys from (no controlling terminal and standard input not a
  // terminal) no key can ever come: the wait ends at once, as it does without a console, on
  // the Enter key.
  void wait_for_event() override {
    if (input_ < 0) {
      events_.push_back(key_press_event('\r', scan_code_of_character('\r')));
      return;
    }
    console_device::wait_for_event();
  }

 private:
  static constexpr size_t held_drawing_limit = 64 * 1024;

  // The terminal is read for keys at most once a millisecond (the step of the key wait): a
  // program polling between words at full speed would otherwise make one read per poll. A key
  // is seen at most that much later; what was read and not yet taken is always given at once.
  // The millisecond is the clock's (clock.hpp), the one the key wait sleeps on; any change of
  // it, forward or back (midnight, a clock set back), lets the next look through.
  bool may_look_for_keys() {
    const int32_t now = clock_milliseconds();
    if (!pending_.empty() || now != last_key_look_ms_) {
      last_key_look_ms_ = now;
      return true;
    }
    return false;
  }

  // The terminal's cursor, asked once, at the first operation that needs it.
  void learn_cursor() {
    if (cursor_asked_ || output_ < 0) return;
    cursor_asked_ = true;
    screen_.cursor_found(ask_cursor_position());
  }

  // The terminal's cursor, asked with ESC [ 6 n; the top-left cell when no answer comes in time.
  // The answer is read a byte at a time and no further than its end: keys typed before it are
  // kept as keys, and what was typed after it stays in the terminal until a key is asked for.
  console_position ask_cursor_position() {
    console_position at{0, 0};
    if (input_ < 0 || isatty_call(input_) == 0) return at;
    // The answer comes on the input side: keep it from echoing or waiting for a line end.
    termios before{};
    const bool switch_mode =
        tcgetattr_call(input_, &before) == 0 && (before.c_lflag & ICANON) != 0;
    if (switch_mode) {
      termios quiet = before;
      make_raw(quiet);
      set_mode(input_, quiet);
    }
    write_all(output_, "\x1b[6n");
    bool answered = false;
    for (int waits = 0; waits < 10 && !answered; ++waits) {
      if (!wait_readable(input_, 50)) continue;
      while (!answered && read_input_byte()) answered = take_cursor_report(pending_, at);
    }
    if (switch_mode) set_mode(input_, before);
    return at;
  }

  // Turns input bytes into the next key event, reading no more bytes than that key needs, so
  // keys the program never asks for stay in the terminal's queue for whoever reads it next. A
  // sequence cut off gets a short wait for its rest; a lone ESC is the Escape key when nothing
  // follows.
  void read_key() {
    if (input_ < 0) return;
    while (events_.empty()) {
      if (pending_.empty() && !read_input_byte()) return;
      terminal_key key = decode_terminal_key(pending_, false);
      if (key.used == 0) {
        if (read_input_byte()) continue;
        if (wait_readable(input_, 30) && read_input_byte()) continue;
        key = decode_terminal_key(pending_, true);
        if (key.used == 0) key.used = 1;
      }
      events_.push_back(key.event);
      pending_.erase(0, key.used);
    }
  }

  // One byte of input into the pending bytes, without waiting.
  bool read_input_byte() { return read_byte(input_, input_ == STDIN_FILENO, pending_); }

  int output_;
  int input_ = -1;
  bool size_watched_ = false;
  bool cursor_asked_ = false;
  int32_t last_key_look_ms_ = -1;
  terminal_screen screen_;
  text pending_;
  std::deque<console_event> events_;
};

}  // namespace

system_call_table& console_system_calls() {
  static system_call_table table{calls};
  return table;
}

console_device& platform_console_device() {
  static posix_terminal device;
  return device;
}
