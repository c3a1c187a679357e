// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// jobcheck's desktop: the real windows are looked at (their list and titles only read); a
// program start is recorded with the program file the system's search would run, never made;
// a sound with the file the sound call would find, never played; foreground and close
// requests and the request to end the started program are recorded, never sent.
#pragma once

#include <vector>

#include "presenter/program_search.hpp"
#include "presenter/desktop.hpp"

struct dry_start {
  text command_line;
  std::vector<text> words;  // the command line's words as a started program is handed them
  int show_mode = 0;
  text program_file;  // empty: no program file would be found, so nothing would start
};

// A sound request, with what the system's sound call would find for its name; the empty name
// stops the sound.
struct dry_sound {
  text name;
  sound_search found;
};

struct dry_close {
  window_handle window = 0;
  text title;
};

class dry_desktop final : public desktop_device {
 public:
  explicit dry_desktop(desktop_device& under) : under_(under) {}

  const std::vector<dry_start>& starts() const { return starts_; }
  const std::vector<window_handle>& foreground_requests() const { return foreground_; }
  const std::vector<dry_close>& close_requests() const { return closes_; }
  int end_requests() const { return end_requests_; }
  // Every sound request in order.
  const std::vector<dry_sound>& sounds() const { return sounds_; }

  bool has_windows() override { return under_.has_windows(); }
  void enumerate_windows(window_step step, intptr_t user_value) override {
    under_.enumerate_windows(step, user_value);
  }
  text window_title(window_handle window) override { return under_.window_title(window); }
  console_title_read console_title() override { return under_.console_title(); }
  void request_foreground(window_handle window) override { foreground_.push_back(window); }
  void request_close(window_handle window, uint32_t) override;
  // A start reaches a program file when the search finds one; the request to end reaches the
  // program of such a start; a sound starts when the sound call finds a file (or plays the
  // system's default sound instead).
  bool start_program(const text& command_line, int show_mode) override;
  bool end_started_program() override {
    ++end_requests_;
    return !starts_.empty() && !starts_.back().program_file.empty();
  }
  bool play_sound(const text& name, uint32_t) override;

 private:
  desktop_device& under_;
  std::vector<dry_start> starts_;
  std::vector<window_handle> foreground_;
  std::vector<dry_close> closes_;
  int end_requests_ = 0;
  std::vector<dry_sound> sounds_;
};
