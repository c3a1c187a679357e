// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/player_windows.hpp"

#include "common/time/clock.hpp"
#include "common/console/console.hpp"
#include "common/files/files.hpp"

const text close_log_name = "..\\showstop.log";
const text own_title_words[2] = {"showstop", "intros "};
const text media_title_word = " - media";

namespace {

// Handed to every walk; no step reads it.
constexpr intptr_t walk_user_value = 123;

// A player that does not handle the close request must not hold the presenter longer than this.
constexpr uint32_t close_request_bound_ms = 3000;
constexpr uint32_t pause_per_matching_window_ms = 500;
constexpr uint32_t pause_after_empty_scan_ms = 1000;
constexpr double seconds_per_day = 86400.0;

// State shared by a walk and its steps.
text sought_title;
window_handle found_handle = 0;
text sought_label;
bool found_flag = false;
close_rule close_target;
window_handle closed_window = 0;

bool step_find_by_title(window_handle window) {
  const text title = current_desktop().window_title(window);
  if (title != sought_title || title.empty()) return true;
  found_handle = window;
  return false;
}

bool step_wait_for_label(window_handle window) {
  if (text_contains(text_lower(current_desktop().window_title(window)), sought_label)) {
    sleep_ms(pause_per_matching_window_ms);
    found_flag = true;
  }
  return true;
}

// One line of the close log: opened, written and closed again, so every line is in the file as
// soon as it is written and a line that cannot be written is lost alone.
void append_close_log_line(const text& what, const text& title, window_handle window) {
  const int number = free_file_number();
  open_file(close_log_name, file_mode::append, number);
  write_text(number, what);
  write_text(number, title);
  write_text(number, "' with handle ");
  write_number(number, static_cast<double>(window), 7);
  write_line(number, text());
  close_file(number);
}

bool step_close(window_handle window) {
  const text title = current_desktop().window_title(window);
  append_close_log_line("Found window '", title, window);
  if (!window_is_chosen(close_target, title)) return true;
  append_close_log_line("Closing window '", title, window);
  closed_window = window;
  current_desktop().request_close(window, close_request_bound_ms);
  return false;
}

// Seconds from the start reading to now; a reading after midnight counts on from the day's end,
// so a wait that spans midnight still ends after its time.
double seconds_since(float start) {
  double elapsed = clock_seconds() - static_cast<double>(start);
  if (elapsed < 0) elapsed += seconds_per_day;
  return elapsed;
}

}  // namespace

window_handle find_window_by_title(const text& title) {
  sought_title = title;
  found_handle = 0;
  current_desktop().enumerate_windows(step_find_by_title, walk_user_value);
  return found_handle;
}

window_handle console_window_handle() {
  const console_title_read read = current_desktop().console_title();
  return find_window_by_title(text_left(read.buffer, read.count));
}

window_handle bring_console_to_front() {
  const window_handle console = console_window_handle();
  current_desktop().request_foreground(console);
  return console;
}

window_wait_end wait_for_player_window(const text& label) {
  // Where there are no top-level windows no player window can come: no wait.
  if (!current_desktop().has_windows()) return window_wait_end::no_windows;
  console_before_pause();
  sought_label = text_lower(label);
  const float start = static_cast<float>(clock_seconds());
  found_flag = false;
  window_wait_end end = window_wait_end::found;
  for (;;) {
    current_desktop().enumerate_windows(step_wait_for_label, walk_user_value);
    if (found_flag) break;
    sleep_ms(pause_after_empty_scan_ms);
    if (seconds_since(start) > player_window_wait_seconds) {
      end = window_wait_end::timed_out;
      break;
    }
  }
  found_flag = false;
  return end;
}

close_rule close_rule_for(const text& target) {
  const text k = text_lower(target);
  const int32_t dot = text_find(1, k, ".") - 1;
  close_rule rule{k, text_left(k, dot < 6 ? dot : 6), text_right(k, 4)};
  rule.widened = rule.left != rule.whole;
  return rule;
}

bool window_is_chosen(const close_rule& rule, const text& title) {
  const text t = text_lower(title);
  const bool matches = text_contains(t, rule.whole) ||
                       (text_contains(t, rule.left) &&
                        (text_contains(t, rule.right) || text_contains(t, media_title_word)));
  for (const text& word : own_title_words) {
    if (text_contains(t, word)) return false;
  }
  return matches;
}

window_handle close_player_windows(const close_rule& rule) {
  close_target = rule;
  closed_window = 0;
  current_desktop().enumerate_windows(step_close, walk_user_value);
  return closed_window;
}
