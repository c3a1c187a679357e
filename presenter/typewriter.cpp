// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/typewriter.hpp"

#include <algorithm>
#include <string_view>

#include "common/console/console.hpp"
#include "common/text/number.hpp"
#include "presenter/delay.hpp"

float delay_scale = 0.0f;

namespace {

const text separators = " -";
const text skip_key = "s";

size_t separator_count(std::string_view line) {
  size_t count = 0;
  for (char c : line) {
    if (separators.find(c) != text::npos) ++count;
  }
  return count;
}

// The words of a line while there are no pauses: they go to the console in one piece, the same
// bytes in the same order, and each word still takes at most one waiting key. The words follow
// each other within microseconds, so once no key is waiting none will be for the rest of them.
int32_t show_at_once(std::string_view words, size_t word_count) {
  console_write(words);
  int32_t result = 0;
  for (size_t i = 0; i < word_count; ++i) {
    const text key = poll_key();
    if (key.empty()) break;
    if (key == skip_key) result = 1;
  }
  return result;
}

}  // namespace

int32_t busy_delay_passes_with(float scale, int32_t count) {
  double passes = static_cast<double>(scale) / 8.0;
  passes *= count;
  passes *= 10.0;
  return round_to_int32(passes);
}

int32_t busy_delay_passes(int32_t count) { return busy_delay_passes_with(delay_scale, count); }

void busy_delay(int32_t count) {
  const int32_t passes = busy_delay_passes(count);
  // Every word typed so far is on the screen before its pause.
  if (passes > 0) console_before_pause();
  current_delay().run_pause(delay_pause{count, passes});
}

int32_t word_pause_count(int32_t word_length, int32_t char_pause) {
  return static_cast<int32_t>(static_cast<uint32_t>(word_length) *
                              static_cast<uint32_t>(char_pause));
}

namespace {

// Where the piece after `previous` lies in the line, as next_typed_word cuts it: the word with
// its separator from `from` on, `size` bytes, the word's own length. The typing shows it from
// the line itself, so a long word is never copied.
struct typed_piece {
  size_t from;
  size_t size;
  int32_t length;
};

typed_piece next_typed_piece(const text& line, int32_t& previous) {
  const int32_t at = text_find_any(previous + 1, line, separators);
  const auto from = static_cast<size_t>(previous);
  typed_piece piece;
  if (at != 0) {
    piece = typed_piece{from, static_cast<size_t>(at - previous), at - previous - 1};
  } else {
    const size_t size = from < line.size() ? line.size() - from : 0;
    piece = typed_piece{from, size, static_cast<int32_t>(size)};
  }
  previous = at;
  return piece;
}

std::string_view shown_piece(const text& line, const typed_piece& piece) {
  return std::string_view(line).substr(std::min(piece.from, line.size()), piece.size);
}

}  // namespace

typed_word next_typed_word(const text& line, int32_t& previous) {
  const typed_piece piece = next_typed_piece(line, previous);
  return typed_word{text(shown_piece(line, piece)), piece.length};
}


int32_t typewriter_line(const text& line, int32_t char_pause) {
  if (delay_scale == 0.0f) return show_at_once(line, separator_count(line) + 1);
  int32_t result = 0;
  // One word at a time: a long line of short words would need many times its own size as a list.
  int32_t previous = 0;
  do {
    const typed_piece word = next_typed_piece(line, previous);
    console_write(shown_piece(line, word));
    busy_delay(word_pause_count(word.length, char_pause));
    if (poll_key() == skip_key) {
      delay_scale = 0.0f;
      result = 1;
      if (previous != 0) {
        const std::string_view rest = std::string_view(line).substr(static_cast<size_t>(previous));
        show_at_once(rest, separator_count(rest) + 1);
      }
      return result;
    }
  } while (previous != 0);
  return result;
}

int32_t char_pause_of(const text& line) { return round_to_int32_low_bits(text_to_number(line)); }

float delay_scale_of(const text& line) { return static_cast<float>(text_to_number(line)); }
