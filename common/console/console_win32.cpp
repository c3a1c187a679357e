// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The Windows console device: the console screen buffer and the console input queue.
#include <windows.h>

#include <vector>

#include "common/console/console.hpp"
#include "common/seam/system_calls.hpp"

namespace {

// The calls of this device, each through its entry.
system_call<HANDLE(DWORD)> get_std_handle_call{
    "GetStdHandle", [](DWORD which) { return GetStdHandle(which); }, INVALID_HANDLE_VALUE};
// The last argument here, as in the entries below, is what the Win32 function itself returns on
// failure, so the device's code tests the result just as it would after a direct call.
system_call<BOOL(HANDLE, LPDWORD)> get_console_mode_call{
    "GetConsoleMode", [](HANDLE console, LPDWORD mode) { return GetConsoleMode(console, mode); },
    FALSE};
system_call<BOOL(HANDLE, DWORD)> set_console_mode_call{
    "SetConsoleMode", [](HANDLE console, DWORD mode) { return SetConsoleMode(console, mode); },
    FALSE};
system_call<HANDLE(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE)>
    create_file_call{"CreateFileA",
                     [](LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                        DWORD disposition, DWORD attributes, HANDLE model) {
                       return CreateFileA(name, access, share, security, disposition, attributes,
                                          model);
                     },
                     INVALID_HANDLE_VALUE};
system_call<BOOL(HANDLE, PCONSOLE_SCREEN_BUFFER_INFO)> get_buffer_info_call{
    "GetConsoleScreenBufferInfo",
    [](HANDLE console, PCONSOLE_SCREEN_BUFFER_INFO info) {
      return GetConsoleScreenBufferInfo(console, info);
    },
    FALSE};
system_call<BOOL(HANDLE, COORD)> set_cursor_call{
    "SetConsoleCursorPosition",
    [](HANDLE console, COORD at) { return SetConsoleCursorPosition(console, at); }, FALSE};
system_call<BOOL(HANDLE, WORD)> set_attribute_call{
    "SetConsoleTextAttribute",
    [](HANDLE console, WORD attribute) { return SetConsoleTextAttribute(console, attribute); },
    FALSE};
system_call<BOOL(HANDLE, const CHAR_INFO*, COORD, COORD, PSMALL_RECT)> write_output_call{
    "WriteConsoleOutputA",
    [](HANDLE console, const CHAR_INFO* cells, COORD size, COORD from, PSMALL_RECT region) {
      return WriteConsoleOutputA(console, cells, size, from, region);
    },
    FALSE};
system_call<BOOL(HANDLE, const SMALL_RECT*, const SMALL_RECT*, COORD, const CHAR_INFO*)>
    scroll_call{"ScrollConsoleScreenBufferA",
                [](HANDLE console, const SMALL_RECT* region, const SMALL_RECT* clip, COORD to,
                   const CHAR_INFO* fill) {
                  return ScrollConsoleScreenBufferA(console, region, clip, to, fill);
                },
                FALSE};
system_call<BOOL(HANDLE, PINPUT_RECORD, DWORD, LPDWORD)> peek_input_call{
    "PeekConsoleInputA",
    [](HANDLE console, PINPUT_RECORD records, DWORD size, LPDWORD count) {
      return PeekConsoleInputA(console, records, size, count);
    },
    FALSE};
system_call<BOOL(HANDLE, PINPUT_RECORD, DWORD, LPDWORD)> read_input_call{
    "ReadConsoleInputA",
    [](HANDLE console, PINPUT_RECORD records, DWORD size, LPDWORD count) {
      return ReadConsoleInputA(console, records, size, count);
    },
    FALSE};

// Entries are reached from outside through this list: a call added above must be added here too,
// or console_system_calls() will not offer it.
system_call_entry* const calls[] = {&get_std_handle_call,  &get_console_mode_call,
                                    &set_console_mode_call, &create_file_call,
                                    &get_buffer_info_call,  &set_cursor_call,
                                    &set_attribute_call,    &write_output_call,
                                    &scroll_call,           &peek_input_call,
                                    &read_input_call};

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  // GetConsoleMode fails on a pipe or a file, which is how redirected output is told from a
  // console. The mode itself is not used. GetStdHandle gives null when the process has no such
  // handle.
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         get_console_mode_call(handle, &mode) != 0;
}

console_event event_of(const INPUT_RECORD& record) {
  console_event event;
  // The record holds a union, so KeyEvent may be read only after this check. Other events keep
  // is_key false, and poll_key takes them away and goes on.
  if (record.EventType != KEY_EVENT) return event;
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  event.is_key = true;
  event.pressed = key.bKeyDown != 0;
  // The byte is 0 for keys such as the arrows, which makes poll_key answer with 0 and the scan
  // code. The cast keeps bytes above 127 positive: 0xE9 is 233.
  event.character = static_cast<uint8_t>(key.uChar.AsciiChar);
  event.scan_code = key.wVirtualScanCode;
  event.alt = (key.dwControlKeyState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  return event;
}

// The output handle is chosen once, in the constructor; the input handle is opened by start().
// Drawing goes straight to the screen buffer, so the empty show() and flush() of the base class
// are enough.
class win32_console : public console_device {
 public:
  win32_console() {
    // Output goes to standard output when that is a console, else to standard error.
    output_ = get_std_handle_call(STD_OUTPUT_HANDLE);
    if (!is_console(output_)) output_ = get_std_handle_call(STD_ERROR_HANDLE);
    // Asked again because standard error may be redirected as well. When false, the operations in
    // console.cpp return before they use output_.
    present_ = is_console(output_);
  }

  void start() override {
    if (present_) {
      // This replaces the whole output mode. It matters for text written by other means;
      // write_cells stores cells directly and is not affected.
      set_console_mode_call(output_, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT);
    }
    // A second start keeps the handle already open; after a failed open the next start tries
    // again.
    if (input_ == INVALID_HANDLE_VALUE) {
      input_ = create_file_call("CONIN$", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    }
    // Raw keys: no line editing, no echo, Ctrl+C as an ordinary key.
    const HANDLE standard_input = get_std_handle_call(STD_INPUT_HANDLE);
    // The mode belongs to the console's input buffer, not to one handle, so it also governs what
    // is read through input_.
    if (is_console(standard_input)) set_console_mode_call(standard_input, 0);
  }

  bool present() override { return present_; }

  console_size size() override {
    const CONSOLE_SCREEN_BUFFER_INFO info = buffer_info();
    // This is the whole screen buffer, which may be taller than the visible window. If the query
    // fails the size is 0 by 0, and console_write and console_newline then do nothing.
    return {info.dwSize.X, info.dwSize.Y};
  }

  console_position cursor() override {
    const CONSOLE_SCREEN_BUFFER_INFO info = buffer_info();
    return {info.dwCursorPosition.X, info.dwCursorPosition.Y};
  }

  void set_cursor(console_position at) override {
    // Writing cells does not move the cursor, so console_write sets it afterwards. Windows also
    // shifts the window when the new position lies outside it, which keeps fresh text in view.
    set_cursor_call(output_, coord(at.column, at.row));
  }

  void set_attribute(uint8_t attribute) override { set_attribute_call(output_, attribute); }

  void write_cells(console_position at, const text& bytes, uint8_t attribute) override {
    if (bytes.empty()) return;
    std::vector<CHAR_INFO> cells(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
      cells[i].Char.AsciiChar = bytes[i];
      cells[i].Attributes = attribute;
    }
    const int count = static_cast<int>(bytes.size());
    // Both ends of the rectangle are inclusive, hence the - 1: 5 bytes from column 10 cover
    // columns 10 to 14. The call writes the area really used back into region, so it cannot be
    // const.
    SMALL_RECT region{static_cast<SHORT>(at.column), static_cast<SHORT>(at.row),
                      static_cast<SHORT>(at.column + count - 1), static_cast<SHORT>(at.row)};
    write_output_call(output_, cells.data(), coord(count, 1), coord(0, 0), &region);
  }

  void scroll_up(uint8_t fill_attribute) override {
    const console_size whole = size();
    // Rows 1 to the last move to row 0; the last row, left uncovered, takes the fill. (A
    // destination above the buffer, row -1, is refused by some consoles.)
    if (whole.rows < 2) {
      // With a single row there is nothing to move, so it is blanked. After a failed size query
      // columns is 0, and write_cells returns on the empty text.
      write_cells({0, 0}, text(static_cast<size_t>(whole.columns), ' '), fill_attribute);
      return;
    }
    // In a buffer of 80 by 25 this is columns 0 to 79 of rows 1 to 24; moved to row 0 they fill
    // rows 0 to 23, and row 24 takes the fill. The cursor stays where it was.
    const SMALL_RECT region{0, 1, static_cast<SHORT>(whole.columns - 1),
                            static_cast<SHORT>(whole.rows - 1)};
    CHAR_INFO fill{};
    fill.Char.AsciiChar = ' ';
    fill.Attributes = fill_attribute;
    scroll_call(output_, &region, nullptr, coord(0, 0), &fill);
  }

  bool peek_event(console_event& event) override {
    if (input_ == INVALID_HANDLE_VALUE) return false;
    INPUT_RECORD record{};
    DWORD count = 0;
    // An empty queue is not an error: the call succeeds at once with count 0, so both results are
    // checked before the record is used.
    if (peek_input_call(input_, &record, 1, &count) == 0 || count == 0) return false;
    event = event_of(record);
    return true;
  }

  void take_event() override {
    if (input_ == INVALID_HANDLE_VALUE) return;
    INPUT_RECORD record{};
    DWORD count = 0;
    // ReadConsoleInputA blocks while the queue is empty, so call this only after peek_event gave
    // true, as poll_key does.
    read_input_call(input_, &record, 1, &count);
  }

 private:
  static COORD coord(int x, int y) { return COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)}; }

  CONSOLE_SCREEN_BUFFER_INFO buffer_info() {
    // Zeroed first, so that a failed call gives size 0 by 0 and cursor 0, 0 instead of stray
    // values.
    CONSOLE_SCREEN_BUFFER_INFO info{};
    get_buffer_info_call(output_, &info);
    return info;
  }

  HANDLE output_ = INVALID_HANDLE_VALUE;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  bool present_ = false;
};

}  // namespace

system_call_table& console_system_calls() {
  static system_call_table table{calls};
  return table;
}

console_device& platform_console_device() {
  // Built on the first call, which is when the constructor looks up the output handle. A test that
  // swaps GetStdHandle or GetConsoleMode must do so before then to change that choice.
  static win32_console device;
  return device;
}
