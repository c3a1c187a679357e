// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The console: text put straight into the cells of the screen buffer in the current colours,
// nothing interpreted; raw key input; the cursor row. Without a console every operation here
// has no effect, cursor_row gives 1 and wait_key returns at once.
//
// Below those rules, the seam of the console device: what the platform's console gives (a grid
// of cells, a cursor, input events), not the decisions, which live once in console.cpp. The
// Windows device is the console screen buffer (console_win32.cpp); the POSIX device keeps a
// model of the terminal's cells and draws it with escape sequences (console_posix.cpp, with
// terminal_screen_posix and terminal_keys_posix); tests install a fake screen buffer and key
// queue.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/seam/seam.hpp"
#include "common/seam/system_calls.hpp"
#include "common/text/text.hpp"
#include "common/time/clock.hpp"

void console_colour(int foreground, int background);
// The bytes may be any piece of a text (a word of a line): nothing is copied but a row at a time.
void console_write(std::string_view bytes);
void console_newline();
int cursor_row();

// The next key: one byte for a character, or the two bytes 0 and the scan code for a key
// without a character or a key pressed with Alt; empty text when no key is waiting.
text poll_key();
// Shows what the console operations drew and the device still holds (the POSIX terminal holds
// its drawing; Windows writes each operation at once). Called when the program is about to
// pause, so that everything drawn is on the screen during the pause.
void console_before_pause();
// Pauses 1 ms and polls until a key comes, and gives it.
text wait_key();

struct console_size {
  int columns;
  int rows;
};

// The size taken where no console or terminal tells one (output to a pipe or a file): that of
// a standard console window. The programs and jobcheck alike take it from here.
constexpr console_size assumed_console_size{80, 25};

struct console_position {
  int column;  // 0 for the left column
  int row;     // 0 for the top row
};

// One console input event, as the Windows console reports it.
struct console_event {
  bool is_key = false;        // false: mouse, focus, menu or buffer-size event
  bool pressed = false;       // key press (true) or release
  uint8_t character = 0;      // the character byte in the input code page, 0 for none
  uint16_t scan_code = 0;     // the key's scan code
  bool alt = false;           // left or right Alt held
};

// A key press event, as the console reports one.
inline console_event key_press_event(uint8_t character, uint16_t scan_code, bool alt = false) {
  console_event event;
  event.is_key = true;
  event.pressed = true;
  event.character = character;
  event.scan_code = scan_code;
  event.alt = alt;
  return event;
}

// Start: handles and modes (raw key input). Stop: what the device must give back (the POSIX
// terminal's drawing and input mode).
class console_device : public device_lifecycle {
 protected:
  ~console_device() = default;

 public:
  // False when the program has no console; the console operations then do nothing.
  virtual bool present() = 0;
  virtual console_size size() = 0;
  virtual console_position cursor() = 0;
  virtual void set_cursor(console_position at) = 0;
  // The colour attribute (background * 16 + foreground) for text written by other means too.
  virtual void set_attribute(uint8_t attribute) = 0;
  // Puts bytes into the cells of one row from `at` on, each cell with `attribute`; the bytes
  // never run past the row's end.
  virtual void write_cells(console_position at, const text& bytes, uint8_t attribute) = 0;
  // Moves every row one row up; the freed last row becomes spaces in `fill_attribute`.
  virtual void scroll_up(uint8_t fill_attribute) = 0;
  // The end of one console operation. A device that writes each operation at once (Windows)
  // has nothing to do; the POSIX device may keep holding its drawing.
  virtual void show() {}
  // The program is about to pause or end: whatever the device holds goes to the screen now.
  virtual void flush() {}
  // The oldest input event without taking it; false when there is none.
  virtual bool peek_event(console_event& event) = 0;
  // Takes the oldest input event away.
  virtual void take_event() = 0;
  // Blocks until an input event is waiting, for peek_event to give. A console that the user
  // types into is looked at once a millisecond on the clock (clock.hpp), which is what this
  // does by default; a device that stands in for the user (jobcheck's dry run) presses a key.
  virtual void wait_for_event() {
    console_event event;
    do {
      sleep_ms(1);
    } while (!peek_event(event));
  }
};

// The console device in use: the platform's own unless a test installed another.
extern seam<console_device> console_seam;
inline console_device& current_console() { return console_seam.device(); }
// The platform's device, made on first use (console_win32.cpp / console_posix.cpp).
console_device& platform_console_device();
// The system calls of the platform's device (system_calls.hpp), for a test to swap one.
system_call_table& console_system_calls();

// Start-up of the console: handles, modes (raw input), colours 7 on 0, pending scroll cleared.
void console_start();
// End of the process: the POSIX device gives the terminal its input mode back.
void console_stop();
