// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/files/posix_path.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(PosixPath, TurnsEveryBackslashAndNothingElse) {
  EXPECT_EQ(posix_path("..\\zol.cnf"), "../zol.cnf");
  EXPECT_EQ(posix_path("\\\\a\\b\\"), "//a/b/");
  EXPECT_EQ(posix_path("a/b c:d"), "a/b c:d");
  // The s suffix keeps the zero byte and what follows; a plain literal would end at x and leave
  // the backslash behind it untested.
  EXPECT_EQ(posix_path("x\0\\y"s), "x\0/y"s);
  EXPECT_EQ(posix_path(""), "");
}

}  // namespace
