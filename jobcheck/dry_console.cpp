// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/dry_console.hpp"

namespace {

constexpr uint8_t enter_character = 13;
constexpr uint16_t enter_scan_code = 0x1C;

}  // namespace

bool dry_console::peek_event(console_event& event) {
  if (!key_pressed_) return false;
  event = key_press_event(enter_character, enter_scan_code);
  return true;
}

// The key comes after the first millisecond of the wait, as a key typed at once would.
void dry_console::wait_for_event() {
  sleep_ms(1);
  ++key_waits_;
  key_pressed_ = true;
}
