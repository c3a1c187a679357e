// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fake_desktop.hpp"

#include <string>

// Plays a scripted desktop: each call is recorded, and the answers come from fields the test sets.
// Walks are counted here, and that count decides which windows exist yet, both for enumeration and
// for title lookups.
void fake_desktop::enumerate_windows(window_step step, intptr_t user_value) {
  ++walks;
  walk_user_values.push_back(user_value);
  // Walks a copy, so a step may change the window list without upsetting the loop.
  const std::vector<fake_window> present = windows;
  for (const fake_window& window : present) {
    // The count is already raised, so a window with first_walk 2 is passed over in walk 1 and seen
    // from walk 2 on.
    if (window.first_walk > walks) continue;
    if (!step(window.handle)) return;
  }
}

text fake_desktop::window_title(window_handle window) {
  // Noted before the lookup, so unknown handles are recorded too.
  examined.push_back(window);
  for (const fake_window& candidate : windows) {
    if (candidate.handle == window && candidate.first_walk <= walks) {
      // As GetWindowTextA with a count of 254: at most 253 bytes, up to a zero byte.
      return fixed_text(candidate.title, title_count - 1);
    }
  }
  return text();
}

console_title_read fake_desktop::console_title() { return console_title_answer; }

void fake_desktop::request_foreground(window_handle window) {
  foreground_requests.push_back(window);
  // The shared list keeps the order across different kinds of request.
  requests.push_back("foreground " + std::to_string(window));
}

void fake_desktop::request_close(window_handle window, uint32_t bound_ms) {
  close_requests.push_back(window);
  close_bounds_ms.push_back(bound_ms);
  requests.push_back("close " + std::to_string(window));
}

bool fake_desktop::start_program(const text& command_line, int show_mode) {
  started.push_back(started_program{command_line, show_mode});
  requests.push_back("start " + command_line);
  return start_answer;
}

bool fake_desktop::play_sound(const text& name, uint32_t flags) {
  sounds.push_back(played_sound{name, flags});
  requests.push_back("sound " + name);
  // An empty name fails whatever answer is scripted, yet is still recorded.
  return sound_answer && !name.empty();
}
