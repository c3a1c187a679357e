// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The seam under the presenter's window handling, process start and sound: what the platform
// gives (the top-level windows in enumeration order, their titles, the console title) and the
// requests it takes (foreground, close, start a program, play a sound). The decisions live
// above it, in player_windows.cpp and showstop.cpp; tests install a fake desktop.
#pragma once

#include <cstdint>

#include "common/seam/seam.hpp"
#include "common/seam/system_calls.hpp"
#include "common/text/text.hpp"

// The platform's 32-bit window identifier; 0 stands for no window.
using window_handle = uint32_t;

// One step of a walk over the top-level windows; returning false ends the walk.
using window_step = bool (*)(window_handle window);

// Window and console titles are read with this maximum count, so at most 253 bytes.
constexpr int32_t title_count = 254;

// What a read of the console title gives: the buffer (emptied before the read) up to its zero
// byte, and the count that the platform call returned (0 when it failed).
struct console_title_read {
  text buffer;
  int32_t count = 0;
};

class desktop_device : public device_lifecycle {
 protected:
  ~desktop_device() = default;

 public:
  // False where the platform has no top-level windows at all (the Linux build): then no
  // window can be waited for, found or closed.
  virtual bool has_windows() = 0;
  // Runs step for each top-level window, visible or hidden, in the platform's order (EnumWindows
  // with user_value) until a step returns false.
  virtual void enumerate_windows(window_step step, intptr_t user_value) = 0;
  // The window's title, read with title_count into an emptied buffer: empty when the read fails.
  virtual text window_title(window_handle window) = 0;
  virtual console_title_read console_title() = 0;
  // Asks for the window to come to the front; the answer is not looked at.
  virtual void request_foreground(window_handle window) = 0;
  // Asks the window to close (WM_CLOSE) and returns when it has handled the request, or after
  // bound_ms when it does not answer.
  virtual void request_close(window_handle window, uint32_t bound_ms) = 0;
  // Starts a program from a command line (WinExec) and does not wait for it. True when the start
  // reached a program file (WinExec's answer above 31; on POSIX the program search found one and
  // the process was made).
  virtual bool start_program(const text& command_line, int show_mode) = 0;
  // Asks the program that start_program started last to end, where it cannot be asked through
  // a window: the POSIX desktop sends it SIGTERM (once, and only while it is that same
  // process) and leaves it. The Windows desktop closes players by their windows: nothing here.
  // True when the request reached the program.
  virtual bool end_started_program() = 0;
  // Plays a wave file (sndPlaySoundA); the empty name (a null name) stops the sound playing.
  // True when a sound started (sndPlaySoundA's answer; on POSIX the sound player was started).
  virtual bool play_sound(const text& name, uint32_t flags) = 0;
};

// The desktop in use: the platform's own unless a test installed another.
extern seam<desktop_device> desktop_seam;
inline desktop_device& current_desktop() { return desktop_seam.device(); }
// The platform's desktop, made on first use (desktop_win32.cpp / desktop_posix.cpp).
desktop_device& platform_desktop_device();
// The system calls of the platform's desktop (system_calls.hpp), for a test to swap one.
system_call_table& desktop_system_calls();
