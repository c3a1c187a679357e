// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fake_console.hpp"

#include <cstdlib>

// Simulates a console in memory with a grid of byte and attribute cells and a queue of input
// events. The drawing calls go through count_step, which feeds the counters that show and flush
// reset; the test's own helpers, such as fill and push_key, are not counted. Input takes two
// calls: peek_event copies the front event and leaves it queued, and take_event removes it.
fake_console::fake_console(int columns, int rows)
    : size_{columns, rows},
      cells_(static_cast<size_t>(columns) * static_cast<size_t>(rows), screen_cell{' ', 7}) {}

size_t fake_console::index(int column, int row) const {
  // A write outside the buffer is a fault of the code under test: stop the test loudly.
  if (column < 0 || row < 0 || column >= size_.columns || row >= size_.rows) std::abort();
  // Cells lie row by row: with 80 columns, column 5 of row 2 is index 165.
  return static_cast<size_t>(row) * static_cast<size_t>(size_.columns) +
         static_cast<size_t>(column);
}

uint8_t fake_console::cell(int column, int row) const { return cells_[index(column, row)].byte; }

uint8_t fake_console::attribute_at(int column, int row) const {
  return cells_[index(column, row)].attribute;
}

text fake_console::row_text(int row) const {
  text bytes;
  for (int column = 0; column < size_.columns; ++column) {
    bytes += static_cast<char>(cell(column, row));
  }
  return bytes;
}

void fake_console::fill(uint8_t byte, uint8_t attribute) {
  for (screen_cell& c : cells_) c = {byte, attribute};
}

void fake_console::push_event(const console_event& event) { events_.push_back(event); }

void fake_console::push_key(uint8_t character, uint16_t scan_code, bool alt) {
  push_event(key_press_event(character, scan_code, alt));
}

void fake_console::push_release(uint8_t character, uint16_t scan_code, bool alt) {
  push_key(character, scan_code, alt);
  // back() is the press queued just above, so a release differs from a press only in this flag.
  events_.back().pressed = false;
}

void fake_console::push_non_key_event() { push_event(console_event{}); }

void fake_console::set_attribute(uint8_t attribute) {
  count_step();
  ++attribute_sets;
  // Only recorded: write_cells and scroll_up paint with the attribute passed to them.
  current_attribute = attribute;
}

void fake_console::write_cells(console_position at, const text& bytes, uint8_t attribute) {
  count_step();
  if (bytes.empty()) return;
  // The seam promises never to run past the row's end; index() checks the last cell too.
  index(at.column + static_cast<int>(bytes.size()) - 1, at.row);
  for (size_t i = 0; i < bytes.size(); ++i) {
    cells_[index(at.column + static_cast<int>(i), at.row)] = {static_cast<uint8_t>(bytes[i]),
                                                             attribute};
  }
}

void fake_console::scroll_up(uint8_t fill_attribute) {
  count_step();
  ++scrolls;
  const size_t columns = static_cast<size_t>(size_.columns);
  // Dropping the first row's cells moves the others up one row. The insert below must follow to
  // restore the size that index() counts on.
  cells_.erase(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(columns));
  cells_.insert(cells_.end(), columns, screen_cell{' ', fill_attribute});
}

bool fake_console::peek_event(console_event& event) {
  // Noted before the empty check, so a look at an empty queue counts too.
  unflushed_at_peek = unflushed_steps;
  if (events_.empty()) return false;
  event = events_.front();
  return true;
}

void fake_console::take_event() {
  if (!events_.empty()) events_.pop_front();
}

scoped_console_device::scoped_console_device(console_device& device)
    : scoped_install(console_seam, device) {
  // The base class has installed the device by now, so the console starts on it.
  console_start();
}
