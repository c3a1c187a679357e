// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The console's decisions, above the device seam: where bytes go, when the buffer scrolls,
// how input events become keys. The same code runs on every platform and on the tests' fake.
#include "common/console/console.hpp"

#include <algorithm>

#include "common/time/clock.hpp"

namespace {

struct console_state {
  int foreground = 7;
  int background = 0;
  // Set when a write filled the last column of the last row: the next byte scrolls first.
  bool pending_scroll = false;
};

console_state state;

uint8_t current_attribute() {
  return static_cast<uint8_t>(state.background * 16 + state.foreground);
}

bool is_colour(int value) { return value >= 0 && value <= 15; }

// Keys that only change the meaning of other keys give no key of their own.
bool is_modifier_scan_code(uint16_t scan_code) {
  switch (scan_code) {
    case 0x1D:  // Ctrl
    case 0x2A:  // left Shift
    case 0x36:  // right Shift
    case 0x38:  // Alt
    case 0x3A:  // Caps Lock
    case 0x45:  // Num Lock
    case 0x46:  // Scroll Lock
      return true;
    default:
      return false;
  }
}

text zero_and_scan_code(uint16_t scan_code) {
  return text{'\0', static_cast<char>(scan_code & 0xFF)};
}

}  // namespace

seam<console_device> console_seam{platform_console_device};

void console_start() {
  state = console_state{};
  current_console().start();
}

void console_stop() { current_console().stop(); }

void console_colour(int foreground, int background) {
  if (is_colour(foreground)) state.foreground = foreground;
  if (is_colour(background)) state.background = background;
  console_device& device = current_console();
  if (!device.present()) return;
  device.set_attribute(current_attribute());
  device.show();
}

void console_write(std::string_view bytes) {
  console_device& device = current_console();
  if (bytes.empty() || !device.present()) return;
  const console_size size = device.size();
  if (size.columns <= 0 || size.rows <= 0) return;
  const int last_row = size.rows - 1;
  const uint8_t attribute = current_attribute();

  console_position at = device.cursor();
  at.row = std::clamp(at.row, 0, last_row);
  at.column = std::max(at.column, 0);
  size_t placed = 0;
  while (placed < bytes.size()) {
    if (state.pending_scroll) {
      state.pending_scroll = false;
      device.scroll_up(attribute);
      at = {0, last_row};
    } else if (at.column >= size.columns) {
      // A cursor already past the row's end (the console's own doing) starts the next row.
      if (at.row == last_row) {
        state.pending_scroll = true;
        continue;
      }
      at = {0, at.row + 1};
    }
    const size_t room = static_cast<size_t>(size.columns - at.column);
    const size_t count = std::min(room, bytes.size() - placed);
    device.write_cells(at, text(bytes.substr(placed, count)), attribute);
    placed += count;
    at.column += static_cast<int>(count);
    if (at.column == size.columns) {
      if (at.row == last_row) {
        state.pending_scroll = true;
        at = {0, last_row};
      } else {
        at = {0, at.row + 1};
      }
    }
  }
  device.set_cursor(at);
  device.show();
}

void console_newline() {
  console_device& device = current_console();
  if (!device.present()) return;
  const console_size size = device.size();
  if (size.columns <= 0 || size.rows <= 0) return;
  const int last_row = size.rows - 1;
  const console_position at = device.cursor();
  if (at.row < last_row) {
    state.pending_scroll = false;
    device.set_cursor({0, at.row + 1});
    device.show();
    return;
  }
  const uint8_t attribute = current_attribute();
  device.scroll_up(attribute);
  if (state.pending_scroll) device.scroll_up(attribute);
  state.pending_scroll = false;
  device.set_cursor({0, last_row});
  device.show();
}

int cursor_row() {
  console_device& device = current_console();
  if (!device.present()) return 1;
  return device.cursor().row % 256 + 1;
}

text poll_key() {
  console_device& device = current_console();
  if (!device.present()) return text();
  console_event event;
  while (device.peek_event(event)) {
    device.take_event();
    if (!event.is_key || !event.pressed) continue;
    if (event.character != 0) {
      if (event.alt) return zero_and_scan_code(event.scan_code);
      return text(1, static_cast<char>(event.character));
    }
    if (is_modifier_scan_code(event.scan_code)) continue;
    return zero_and_scan_code(event.scan_code);
  }
  return text();
}

void console_before_pause() {
  console_device& device = current_console();
  if (device.present()) device.flush();
}

text wait_key() {
  // Without a console no key can ever come: give the empty text at once instead of hanging.
  if (!current_console().present()) return text();
  console_before_pause();
  for (;;) {
    current_console().wait_for_event();
    text key = poll_key();
    if (!key.empty()) return key;
  }
}
