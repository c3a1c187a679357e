// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The top-level windows: the console's own window found by its title and brought to the front,
// the wait for a player's window, and the close of the player's window with the close log.
#pragma once

#include "common/text/text.hpp"
#include "presenter/desktop.hpp"

// The first top-level window, in enumeration order, whose title equals title exactly (letter
// case counting); 0 when there is none. An empty title is never taken.
window_handle find_window_by_title(const text& title);
// The window whose title is the console's title, or 0.
window_handle console_window_handle();
// Asks for the console window to come to the front; gives the window asked (0 for none).
window_handle bring_console_to_front();

// The longest wait for a player's window, in seconds.
constexpr double player_window_wait_seconds = 20.0;

// Waits until a scan of the top-level windows finds a title holding the label (letter case not
// counting) or more than 20 seconds have passed: 500 ms for each matching window of a scan,
// 1000 ms after a scan that found none. Where there are no top-level windows there is no wait.
enum class window_wait_end { found, timed_out, no_windows };
window_wait_end wait_for_player_window(const text& label);

// The words of close_player_windows' rule for a target, all in lower case: a title that, lower-
// cased, holds `whole`, or holds `left` and also `right` or " - media", is chosen unless it
// holds one of the own-title words. `left` is the target before its first "." (all of it
// when it holds none), at most 6 bytes of it when it holds one; `right` its last 4 bytes.
struct close_rule {
  text whole;
  text left;
  text right;
  bool widened = false;  // `left` differs from `whole`: the second half of the rule adds titles
};
close_rule close_rule_for(const text& target);
// The words that keep a window from being closed: the presenter's own title and the intro's.
extern const text own_title_words[2];
// The second word that, beside `left`, makes a title chosen.
extern const text media_title_word;

// Whether close_player_windows takes the window of this title by the rule.
bool window_is_chosen(const close_rule& rule, const text& title);
// Walks the top-level windows writing a found line for each to the close log, and asks the first
// chosen one to close, after a closing line, waiting at most 3 s for its answer; no window after
// it is examined. Gives the window asked, 0 for none.
window_handle close_player_windows(const close_rule& rule);

// The close log, relative to the current directory.
extern const text close_log_name;
