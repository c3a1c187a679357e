// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A console device for tests: a screen buffer of a given size and a scripted input queue.
//
//   fake_console screen(80, 25);          // all cells spaces in attribute 7, cursor at 0,0
//   scoped_console_device use(screen);    // installs it and runs console_start()
//   console_write("ab");
//   screen.row_text(0)                    // "ab" and 78 spaces
//   screen.cell(0, 0), screen.attribute_at(0, 0), screen.cursor_at
//   screen.push_key('s', 0x1F);           // a key press; push_release / push_non_key_event too
//   screen.present_switch = false;        // the program has no console
//
// Counters: scrolls, attribute_sets (the last in current_attribute), starts, stops, and
// steps (drawing steps: cursor, attribute, cells, scroll), unshown_steps (those since the
// last show), flushes, unflushed_steps (those since the last flush) and unflushed_at_peek (the
// unflushed steps when the input was last looked at).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "common/console/console.hpp"
#include "common/seam/seam.hpp"

class fake_console : public console_device {
 public:
  fake_console(int columns = 80, int rows = 25);

  // What the test reads.
  uint8_t cell(int column, int row) const;
  uint8_t attribute_at(int column, int row) const;
  text row_text(int row) const;  // every cell of the row, trailing spaces included
  // Fills every cell of the screen with one byte and attribute (to see what scrolling moves).
  void fill(uint8_t byte, uint8_t attribute);

  // What the test scripts.
  bool present_switch = true;
  console_position cursor_at{0, 0};
  void push_event(const console_event& event);
  void push_key(uint8_t character, uint16_t scan_code, bool alt = false);  // a press
  void push_release(uint8_t character, uint16_t scan_code, bool alt = false);
  void push_non_key_event();  // a mouse, focus, menu or buffer-size event
  size_t events_waiting() const { return events_.size(); }

  // What the console asked of the device.
  int scrolls = 0;
  int attribute_sets = 0;
  uint8_t current_attribute = 7;
  int starts = 0;
  int stops = 0;
  int steps = 0;
  int unshown_steps = 0;
  int flushes = 0;
  int unflushed_steps = 0;
  int unflushed_at_peek = -1;

  // The device seam.
  void start() override { ++starts; }
  void stop() override { ++stops; }
  bool present() override { return present_switch; }
  console_size size() override { return size_; }
  console_position cursor() override { return cursor_at; }
  void set_cursor(console_position at) override {
    count_step();
    cursor_at = at;
  }
  void show() override { unshown_steps = 0; }
  void flush() override {
    ++flushes;
    unflushed_steps = 0;
  }
  void set_attribute(uint8_t attribute) override;
  void write_cells(console_position at, const text& bytes, uint8_t attribute) override;
  void scroll_up(uint8_t fill_attribute) override;
  bool peek_event(console_event& event) override;
  void take_event() override;

 private:
  void count_step() {
    ++steps;
    ++unshown_steps;
    ++unflushed_steps;
  }
  struct screen_cell {
    uint8_t byte;
    uint8_t attribute;
  };
  size_t index(int column, int row) const;

  console_size size_;
  std::vector<screen_cell> cells_;
  std::deque<console_event> events_;
};

// Installs a fake console and starts the console on it for the life of the scope.
class scoped_console_device : public scoped_install<console_device> {
 public:
  explicit scoped_console_device(console_device& device);
};
