// The console device jobcheck runs on: none. jobcheck prints plain lines to standard output
// and never uses the presenter's console, so the terminal's or console's modes, colours and
// cursor stay as they are, whatever the checks call.
#pragma once

#include "common/console/console_device.hpp"

class absent_console final : public console_device {
 public:
  bool present() override { return false; }
  console_size size() override { return {0, 0}; }
  console_position cursor() override { return {0, 0}; }
  void set_cursor(console_position) override {}
  void set_attribute(uint8_t) override {}
  void write_cells(console_position, const text&, uint8_t) override {}
  void scroll_up(uint8_t) override {}
  bool peek_event(console_event&) override { return false; }
  void take_event() override {}
};
