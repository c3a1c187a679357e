// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The desktop of Windows: EnumWindows, GetWindowTextA, GetConsoleTitleA, SetForegroundWindow,
// SendMessageTimeoutA, WinExec and sndPlaySoundA.
#include <windows.h>
#include <mmsystem.h>

#include "common/seam/system_calls.hpp"
#include "presenter/desktop.hpp"

namespace {

// The calls of this desktop, each through its entry.
system_call<BOOL(WNDENUMPROC, LPARAM)> enum_windows_call{
    "EnumWindows", [](WNDENUMPROC step, LPARAM value) { return EnumWindows(step, value); },
    FALSE};
system_call<int(HWND, LPSTR, int)> get_window_text_call{
    "GetWindowTextA",
    [](HWND window, LPSTR buffer, int count) { return GetWindowTextA(window, buffer, count); },
    0};
system_call<DWORD(LPSTR, DWORD)> get_console_title_call{
    "GetConsoleTitleA", [](LPSTR buffer, DWORD count) { return GetConsoleTitleA(buffer, count); },
    0};
system_call<BOOL(HWND)> set_foreground_call{
    "SetForegroundWindow", [](HWND window) { return SetForegroundWindow(window); }, FALSE};
system_call<LRESULT(HWND, UINT, WPARAM, LPARAM, UINT, UINT, PDWORD_PTR)> send_message_call{
    "SendMessageTimeoutA",
    [](HWND window, UINT message, WPARAM first, LPARAM second, UINT flags, UINT bound,
       PDWORD_PTR answer) {
      return SendMessageTimeoutA(window, message, first, second, flags, bound, answer);
    },
    0};
system_call<UINT(LPCSTR, UINT)> win_exec_call{
    "WinExec", [](LPCSTR command_line, UINT show) { return WinExec(command_line, show); }, 0};
system_call<BOOL(LPCSTR, UINT)> play_sound_call{
    "sndPlaySoundA", [](LPCSTR name, UINT flags) { return sndPlaySoundA(name, flags); }, FALSE};

system_call_entry* const calls[] = {&enum_windows_call,   &get_window_text_call,
                                    &get_console_title_call, &set_foreground_call,
                                    &send_message_call,   &win_exec_call,
                                    &play_sound_call};

// Turns each desktop request into a call of the Windows API, converting between 32-bit window
// identifiers and native handles on the way. Only a walk needs shared state: enumerate_windows
// leaves its step in active_step, and run_active_step picks it up there for each window that
// EnumWindows reports. The other requests keep nothing between calls.
HWND window_of(window_handle handle) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
}

// 64-bit Windows uses only the low 32 bits of a window handle, so the narrowing loses nothing.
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
    enum_windows_call(run_active_step, static_cast<LPARAM>(user_value));
    active_step = outer;
  }

  text window_title(window_handle window) override {
    char buffer[title_count + 1] = {};
    get_window_text_call(window_of(window), buffer, title_count);
    return text(buffer);
  }

  console_title_read console_title() override {
    char buffer[title_count + 1] = {};
    DWORD count = get_console_title_call(buffer, title_count);
    return console_title_read{text(buffer), static_cast<int32_t>(count)};
  }

  void request_foreground(window_handle window) override {
    set_foreground_call(window_of(window));
  }

  void request_close(window_handle window, uint32_t bound_ms) override {
    DWORD_PTR answer = 0;
    send_message_call(window_of(window), WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, bound_ms, &answer);
  }

  bool start_program(const text& command_line, int show_mode) override {
    return win_exec_call(text_c_str_or_null(command_line), static_cast<UINT>(show_mode)) > 31;
  }

  bool end_started_program() override { return false; }

  bool play_sound(const text& name, uint32_t flags) override {
    return play_sound_call(text_c_str_or_null(name), static_cast<UINT>(flags)) != FALSE;
  }
};

}  // namespace

system_call_table& desktop_system_calls() {
  static system_call_table table{calls};
  return table;
}

desktop_device& platform_desktop_device() {
  static win32_desktop desktop;
  return desktop;
}
