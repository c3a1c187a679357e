// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/command_arguments.hpp"

#include <cstddef>

namespace {

// Splits a command line in one forward pass with a single index: past the leading blanks, through
// the program name, then word by word. The quoted flag starts afresh for each argument, so an
// unclosed quote simply runs to the end of the line.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<text> split_into_arguments(const text& line) {
  std::vector<text> words;
  const size_t length = line.size();
  size_t at = 0;
  while (at < length && is_blank(line[at])) ++at;
  if (at == length) return words;

  // The program name: no escapes in it.
  text name;
  if (line[at] == '"') {
    ++at;
    while (at < length && line[at] != '"') name += line[at++];
    if (at < length) ++at;
  } else {
    while (at < length && !is_blank(line[at])) name += line[at++];
  }
  words.push_back(name);

  for (;;) {
    while (at < length && is_blank(line[at])) ++at;
    if (at == length) break;
    text word;
    bool quoted = false;
    while (at < length && (quoted || !is_blank(line[at]))) {
      if (line[at] == '\\') {
        size_t backslashes = 0;
        while (at < length && line[at] == '\\') {
          ++backslashes;
          ++at;
        }
        // What the backslashes mean depends on what follows the run, so they are counted first.
        // Three before a quote give one backslash and a literal quote; two give one backslash and
        // leave the quote unread for the next pass to handle.
        if (at < length && line[at] == '"') {
          word.append(backslashes / 2, '\\');
          if (backslashes % 2 == 1) {
            word += '"';
            ++at;
          }
        } else {
          word.append(backslashes, '\\');
        }
      } else if (line[at] == '"') {
        if (quoted && at + 1 < length && line[at + 1] == '"') {
          word += '"';
          at += 2;
        } else {
          // Toggling does not end the word: a"b c"d is the one argument ab cd, and a lone "" still
          // gives an empty argument.
          quoted = !quoted;
          ++at;
        }
      } else {
        word += line[at++];
      }
    }
    words.push_back(word);
  }
  return words;
}
