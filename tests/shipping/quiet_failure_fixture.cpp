// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Linked as the shipped programs are (with the shipped runtime): fails in the way its argument
// names, without catching the failure.
//   throw   an exception of its own
//   length  a text longer than a text can be (the library's length error)
//   range   a position outside a text (the library's range error)
//   memory  more memory than there is
#include <cstddef>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  std::string text = "abc";
  if (std::strcmp(mode, "throw") == 0) throw 42;
  if (std::strcmp(mode, "length") == 0) text.reserve(text.max_size() + 1);
  if (std::strcmp(mode, "range") == 0) return text.at(static_cast<size_t>(argc) + 5);
  if (std::strcmp(mode, "memory") == 0) {
    // Half the address space in one piece: no system gives it.
    void* volatile kept = ::operator new(static_cast<std::size_t>(-1) / 2);
    return kept != nullptr;
  }
  return 0;
}
