// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// jobcheck's console device: a screen model of the real console's size that holds no cells.
// Nothing is drawn and no key is read from the user: no key comes while the text is typed,
// and a wait for input is answered at once with a key (Enter), noted as a key wait.
#pragma once

#include <cstdint>

#include "common/console/console.hpp"

class dry_console final : public console_device {
 public:
  dry_console(int columns, int rows) : columns_(columns), rows_(rows) {}

  int key_waits() const { return key_waits_; }
  // The rows the output went down from the top left: the cursor's row and the rows scrolled.
  int64_t rows_moved() const { return cursor_.row + scrolls_; }

  bool present() override { return true; }
  console_size size() override { return {columns_, rows_}; }
  console_position cursor() override { return cursor_; }
  void set_cursor(console_position at) override { cursor_ = at; }
  void set_attribute(uint8_t) override {}
  void write_cells(console_position, const text&, uint8_t) override {}
  void scroll_up(uint8_t) override { ++scrolls_; }
  bool peek_event(console_event& event) override;
  void take_event() override { key_pressed_ = false; }
  void wait_for_event() override;

 private:
  int columns_;
  int rows_;
  console_position cursor_{0, 0};
  int64_t scrolls_ = 0;
  int key_waits_ = 0;
  bool key_pressed_ = false;
};
