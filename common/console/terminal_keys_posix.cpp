// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Terminal input bytes as console key presses.
#include "common/console/terminal_keys_posix.hpp"

#include "common/text/cp437.hpp"

namespace {

constexpr char escape = '\x1b';

// Scan codes of the US keyboard, by the ASCII character of the key (unshifted or shifted).
uint16_t printable_scan_code(char c) {
  static const char* const rows[] = {
      "1234567890-=",    // 0x02..0x0D
      "qwertyuiop[]",    // 0x10..0x1B
      "asdfghjkl;'`",    // 0x1E..0x29
      "\\zxcvbnm,./",    // 0x2B..0x35
  };
  static const char* const shifted_rows[] = {
      "!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  static const uint16_t row_starts[] = {0x02, 0x10, 0x1E, 0x2B};
  if (c == ' ') return 0x39;
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; rows[r][i] != '\0'; ++i) {
      if (rows[r][i] == c || shifted_rows[r][i] == c) return static_cast<uint16_t>(row_starts[r] + i);
    }
  }
  return 0;
}

// A byte as it comes: Backspace (DEL from most terminals) gives 0x08 as on Windows.
console_event character_key(uint8_t byte, bool alt) {
  if (byte == 0x7F) byte = 0x08;
  return key_press_event(byte, scan_code_of_character(byte), alt);
}

// Keys without a character: F1..F12, arrows and the editing keys.
constexpr uint16_t scan_f1 = 0x3B, scan_f11 = 0x57, scan_f12 = 0x58;
constexpr uint16_t scan_home = 0x47, scan_up = 0x48, scan_page_up = 0x49, scan_left = 0x4B,
                   scan_right = 0x4D, scan_end = 0x4F, scan_down = 0x50, scan_page_down = 0x51,
                   scan_insert = 0x52, scan_delete = 0x53;

uint16_t function_key_scan_code(int number) {
  if (number >= 1 && number <= 10) return static_cast<uint16_t>(scan_f1 + number - 1);
  if (number == 11) return scan_f11;
  if (number == 12) return scan_f12;
  return 0;
}

// The final letter of ESC [ ... or ESC O ...: arrows, Home, End and F1..F4.
uint16_t letter_key_scan_code(char final) {
  switch (final) {
    case 'A': return scan_up;
    case 'B': return scan_down;
    case 'C': return scan_right;
    case 'D': return scan_left;
    case 'H': return scan_home;
    case 'F': return scan_end;
    case 'P': return function_key_scan_code(1);
    case 'Q': return function_key_scan_code(2);
    case 'R': return function_key_scan_code(3);
    case 'S': return function_key_scan_code(4);
    default: return 0;
  }
}

// The number of ESC [ number ~.
uint16_t tilde_key_scan_code(int number) {
  switch (number) {
    case 1: case 7: return scan_home;
    case 2: return scan_insert;
    case 3: return scan_delete;
    case 4: case 8: return scan_end;
    case 5: return scan_page_up;
    case 6: return scan_page_down;
    case 11: case 12: case 13: case 14: case 15: return function_key_scan_code(number - 10);
    case 17: case 18: case 19: case 20: case 21: return function_key_scan_code(number - 11);
    case 23: case 24: return function_key_scan_code(number - 12);
    default: return 0;
  }
}

terminal_key decoded(size_t used, const console_event& event) { return {used, event}; }

terminal_key not_a_key(size_t used) { return {used, console_event{}}; }

// ESC [ parameters final. The modifier parameter (1 + Shift 1 + Alt 2 + Ctrl 4) gives Alt.
terminal_key decode_control_sequence(const text& bytes, bool no_more_bytes) {
  size_t end = 2;
  while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x20 &&
         static_cast<unsigned char>(bytes[end]) <= 0x3F) {
    ++end;
  }
  if (end == bytes.size()) return no_more_bytes ? not_a_key(end) : terminal_key{};
  const char final = bytes[end];
  const size_t used = end + 1;
  if (static_cast<unsigned char>(final) < 0x40 || static_cast<unsigned char>(final) > 0x7E) {
    return not_a_key(end);  // broken off: the byte after it starts a key of its own
  }
  // The linux console's F1..F5: ESC [ [ A..E.
  if (end == 2 && final == '[') {
    if (bytes.size() < 4) return no_more_bytes ? not_a_key(3) : terminal_key{};
    const char letter = bytes[3];
    if (letter >= 'A' && letter <= 'E') {
      return decoded(4, key_press_event(0, function_key_scan_code(letter - 'A' + 1)));
    }
    return not_a_key(4);
  }
  // CSI ... R is a cursor position report (an answer to ESC [ 6 n that came late), not F3.
  if (final == 'R') return not_a_key(used);
  int numbers[2] = {0, 0};
  int count = 0;
  for (size_t i = 2; i < end; ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (count == 0) count = 1;
      if (count <= 2 && numbers[count - 1] < 1000) numbers[count - 1] = numbers[count - 1] * 10 + (c - '0');
    } else if (c == ';') {
      count = (count == 0 ? 1 : count) + 1;
    } else {
      return not_a_key(used);  // private or intermediate bytes: no key of ours
    }
  }
  const bool alt = count >= 2 && numbers[1] >= 2 && ((numbers[1] - 1) & 2) != 0;
  const uint16_t scan_code =
      final == '~' ? tilde_key_scan_code(numbers[0]) : letter_key_scan_code(final);
  if (scan_code == 0) return not_a_key(used);
  return decoded(used, key_press_event(0, scan_code, alt));
}

// A UTF-8 character from the terminal, as its code-page byte when the code page has it.
terminal_key decode_utf8(const text& bytes, bool no_more_bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1) return not_a_key(1);  // a stray continuation byte
  uint32_t code_point = lead & (0x7Fu >> length);
  for (size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return no_more_bytes ? not_a_key(i) : terminal_key{};
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return not_a_key(i);
    code_point = code_point << 6 | (next & 0x3Fu);
  }
  const int byte = cp437_byte_of(code_point);
  if (byte < 0) return not_a_key(length);
  return decoded(length, key_press_event(static_cast<uint8_t>(byte), 0));
}

}  // namespace

uint16_t scan_code_of_character(uint8_t character) {
  switch (character) {
    case 0x00: return 0x03;  // Ctrl+@ (Ctrl+2)
    case 0x08: return 0x0E;  // Backspace
    case 0x09: return 0x0F;  // Tab
    case 0x0D: return 0x1C;  // Enter
    case 0x1B: return 0x01;  // Esc
    case 0x1C: return 0x2B;  // Ctrl+Backslash
    case 0x1D: return 0x1B;  // Ctrl+]
    case 0x1E: return 0x07;  // Ctrl+^ (Ctrl+6)
    case 0x1F: return 0x0C;  // Ctrl+_ (Ctrl+-)
    default: break;
  }
  if (character >= 0x01 && character <= 0x1A) {  // Ctrl+A .. Ctrl+Z
    return printable_scan_code(static_cast<char>('a' + character - 1));
  }
  if (character >= 0x20 && character < 0x7F) return printable_scan_code(static_cast<char>(character));
  return 0;
}

terminal_key decode_terminal_key(const text& bytes, bool no_more_bytes) {
  if (bytes.empty()) return terminal_key{};
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first >= 0x80) return decode_utf8(bytes, no_more_bytes);
  if (first != escape) return decoded(1, character_key(first, false));

  if (bytes.size() == 1) {
    if (!no_more_bytes) return terminal_key{};
    return decoded(1, key_press_event(0x1B, scan_code_of_character(0x1B)));
  }
  const char second = bytes[1];
  if (second == '[') {
    if (bytes.size() == 2 && no_more_bytes) return decoded(2, character_key('[', true));
    return decode_control_sequence(bytes, no_more_bytes);
  }
  if (second == 'O') {
    if (bytes.size() == 2) {
      if (!no_more_bytes) return terminal_key{};
      return decoded(2, character_key('O', true));
    }
    const uint16_t scan_code = letter_key_scan_code(bytes[2]);
    if (scan_code == 0) return not_a_key(3);
    return decoded(3, key_press_event(0, scan_code));
  }
  if (second == escape) {
    // Two escapes: the first is the Escape key; the second starts whatever follows.
    return decoded(1, key_press_event(0x1B, scan_code_of_character(0x1B)));
  }
  const auto alt_byte = static_cast<unsigned char>(second);
  if (alt_byte >= 0x80) {
    terminal_key character = decode_utf8(bytes.substr(1), no_more_bytes);
    if (character.used == 0) return terminal_key{};
    character.used += 1;
    character.event.alt = true;
    return character;
  }
  return decoded(2, character_key(alt_byte, true));
}

bool take_cursor_report(text& bytes, console_position& at) {
  for (size_t start = bytes.find("\x1b["); start != text::npos;
       start = bytes.find("\x1b[", start + 1)) {
    size_t i = start + 2;
    int numbers[2] = {0, 0};
    int digits[2] = {0, 0};
    int which = 0;
    for (; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c >= '0' && c <= '9' && digits[which] < 5) {
        numbers[which] = numbers[which] * 10 + (c - '0');
        ++digits[which];
      } else if (c == ';' && which == 0) {
        which = 1;
      } else {
        break;
      }
    }
    if (i < bytes.size() && bytes[i] == 'R' && which == 1 && digits[0] > 0 && digits[1] > 0) {
      at = {numbers[1] - 1, numbers[0] - 1};
      bytes.erase(start, i + 1 - start);
      return true;
    }
  }
  return false;
}
