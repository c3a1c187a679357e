// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The desktop of Windows: EnumWindows, GetWindowTextA, GetConsoleTitleA, SetForegroundWindow,
// SendMessageTimeoutA, WinExec and sndPlaySoundA.
#include <windows.h>
#include <mmsystem.h>

#include "presenter/desktop.hpp"

namespace {

HWND window_of(window_handle handle) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
}

window_handle handle_of(HWND window) {
  return static_cast<window_handle>(reinterpret_cast<uintptr_t>(window));
}

// The walk's step while EnumWindows runs; the user value goes to EnumWindows unread by us.
window_step active_step = nullptr;

BOOL CALLBACK run_active_step(HWND window, LPARAM) {
  return active_step(handle_of(window)) ? TRUE : FALSE;
}

class win32_desktop : public desktop_device {
 public:
  bool has_windows() override { return true; }

  void enumerate_windows(window_step step, intptr_t user_value) override {
    window_step outer = active_step;
    active_step = step;
    EnumWindows(run_active_step, static_cast<LPARAM>(user_value));
    active_step = outer;
  }

  text window_title(window_handle window) override {
    char buffer[title_count + 1] = {};
    GetWindowTextA(window_of(window), buffer, title_count);
    return text(buffer);
  }

  console_title_read console_title() override {
    char buffer[title_count + 1] = {};
    DWORD count = GetConsoleTitleA(buffer, title_count);
    return console_title_read{text(buffer), static_cast<int32_t>(count)};
  }

  void request_foreground(window_handle window) override { SetForegroundWindow(window_of(window)); }

  void request_close(window_handle window, uint32_t bound_ms) override {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(window_of(window), WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, bound_ms, &answer);
  }

  bool start_program(const text& command_line, int show_mode) override {
    return WinExec(text_c_str_or_null(command_line), static_cast<UINT>(show_mode)) > 31;
  }

  bool end_started_program() override { return false; }

  bool play_sound(const text& name, uint32_t flags) override {
    return sndPlaySoundA(text_c_str_or_null(name), static_cast<UINT>(flags)) != FALSE;
  }
};

}  // namespace

desktop_device& platform_desktop_device() {
  static win32_desktop desktop;
  return desktop;
}
