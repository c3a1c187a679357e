// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A desktop of titled windows in a given order that records what the presenter asks of it:
// foreground and close requests, started programs, requests to end them, and sounds.
//
//   fake_desktop desktop;
//   scoped_install use(desktop_seam, desktop);
//   desktop.windows = {{100, "Program Manager"}, {200, "1. Song - Winamp", 3}};  // from walk 3
//   desktop.close_requests, desktop.started, desktop.sounds, desktop.examined
//   desktop.requests     // every request in the order asked: "close 200", "sound x.wav", ...
#pragma once

#include <cstdint>
#include <vector>

#include "presenter/desktop.hpp"
#include "common/seam/seam.hpp"

struct fake_window {
  window_handle handle = 0;
  text title;
  int first_walk = 1;  // the window exists from this walk on (walks count from 1)
};

struct started_program {
  text command_line;
  int show_mode = 0;
};

struct played_sound {
  text name;  // empty: the null name
  uint32_t flags = 0;
};

class fake_desktop : public desktop_device {
 public:
  // The top-level windows in enumeration order.
  std::vector<fake_window> windows;
  console_title_read console_title_answer;
  // False: a desktop without top-level windows, as on Linux.
  bool windows_exist = true;

  int walks = 0;
  std::vector<intptr_t> walk_user_values;
  std::vector<window_handle> examined;  // every title read, in order
  std::vector<window_handle> foreground_requests;
  std::vector<window_handle> close_requests;
  std::vector<uint32_t> close_bounds_ms;  // the bound handed with each close request
  std::vector<started_program> started;
  std::vector<played_sound> sounds;
  // Every request, in the order asked: "foreground H", "close H", "start COMMAND LINE",
  // "end" (the started program asked to end), "sound NAME" (H the handle in decimal; the null
  // sound name gives "sound ").
  std::vector<text> requests;
  int end_requests = 0;         // end_started_program calls
  int sounds_before_end = -1;   // sound requests made before the last of them

  bool has_windows() override { return windows_exist; }
  void enumerate_windows(window_step step, intptr_t user_value) override;
  text window_title(window_handle window) override;
  console_title_read console_title() override;
  void request_foreground(window_handle window) override;
  void request_close(window_handle window, uint32_t bound_ms) override;
  // What the starts, the sounds and the request to end answer.
  bool start_answer = true;
  bool sound_answer = true;
  bool end_answer = true;

  bool start_program(const text& command_line, int show_mode) override;
  bool end_started_program() override {
    ++end_requests;
    sounds_before_end = static_cast<int>(sounds.size());
    requests.push_back("end");
    return end_answer;
  }
  bool play_sound(const text& name, uint32_t flags) override;
};
