// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The typewriter's cutting of an arbitrary line, on the fake console of any width, with and
// without pauses: every byte of the line reaches the screen exactly once and in order, the words
// are cut after every space and hyphen, each word takes at most one waiting key, and the result
// is 1 exactly when one of the keys taken was a plain "s" (which ends the pauses).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>

#include "common/console/console.hpp"
#include "fake_console.hpp"
#include "presenter/typewriter.hpp"
#include "tests/support/typed_words.hpp"
#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int columns = input.ConsumeIntegralInRange<int>(1, 200);
  const int32_t char_pause = input.ConsumeIntegral<int32_t>();
  // Without pauses a line goes out at once; with a scale this small every pause has 0 passes,
  // but the line goes word by word.
  const float scale = input.ConsumeBool() ? 1e-9f : 0.0f;
  // The keys waiting: plain "s", Shift+s, Alt+s or another letter, and releases between them.
  struct key { uint8_t character; bool alt; bool released; };
  std::vector<key> keys(input.ConsumeIntegralInRange<size_t>(0, 8));
  for (key& k : keys) {
    const uint8_t choice = input.ConsumeIntegral<uint8_t>();
    k.character = (choice & 3) == 0 ? 's' : (choice & 3) == 1 ? 'S' : 'x';
    k.alt = (choice & 4) != 0;
    k.released = (choice & 8) != 0;
  }
  const text line = input.ConsumeRemainingBytesAsString();

  // typed_words: the pieces put back together are the line; each length leaves the separator out.
  const std::vector<typed_word> words = typed_words(line);
  text joined;
  for (const typed_word& word : words) {
    joined += word.shown;
    const bool separated = !word.shown.empty() &&
                           (word.shown.back() == ' ' || word.shown.back() == '-');
    FUZZ_CHECK(word.length == static_cast<int32_t>(word.shown.size()) - (separated ? 1 : 0));
    FUZZ_CHECK(text_find_any(1, text_left(word.shown, word.length), " -") == 0);
  }
  FUZZ_CHECK(joined == line);
  FUZZ_CHECK(words.size() == static_cast<size_t>(std::count(line.begin(), line.end(), ' ') +
                                                 std::count(line.begin(), line.end(), '-')) + 1);

  const int rows = static_cast<int>(line.size()) / columns + 2;
  fake_console screen(columns, rows);
  scoped_console_device use(screen);
  size_t presses = 0;
  for (const key& k : keys) {
    if (k.released) screen.push_release(k.character, 0x1F, k.alt);
    else screen.push_key(k.character, 0x1F, k.alt);
    presses += k.released ? 0 : 1;
  }
  delay_scale = scale;
  const int32_t result = typewriter_line(line, char_pause);

  // The keys polled: one press per word, releases taken away on the way.
  const size_t polled = std::min(words.size(), presses);
  size_t seen = 0;
  bool skip_seen = false;
  for (const key& k : keys) {
    if (k.released) continue;
    if (seen++ == polled) break;
    if (k.character == 's' && !k.alt) skip_seen = true;
  }
  FUZZ_CHECK(result == (skip_seen ? 1 : 0));
  FUZZ_CHECK(delay_scale == (skip_seen ? 0.0f : scale));

  text shown;
  for (int row = 0; row < rows; ++row) shown += screen.row_text(row);
  FUZZ_CHECK(shown.compare(0, line.size(), line) == 0);
  FUZZ_CHECK(shown.find_first_not_of(' ', line.size()) == text::npos);
  FUZZ_CHECK(screen.cursor_at.row == static_cast<int>(line.size()) / columns);
  FUZZ_CHECK(screen.cursor_at.column == static_cast<int>(line.size()) % columns);
  FUZZ_CHECK(screen.scrolls == 0);
  return 0;
}
