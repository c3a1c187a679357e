// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// Which names Windows takes for one file: letter case, "/" for "\", ".\" and "." parts, the
// dots and spaces at the end of the last part, a relative name against its full path.
#include <gtest/gtest.h>

#include <filesystem>

#include "jobcheck/file_identity.hpp"

namespace {

struct name_pair {
  const char* one;
  const char* other;
  bool same_file;
};

const name_pair pairs[] = {
    {"webfetch.dat", "WEBFETCH.DAT", true},
    {"webfetch.dat", ".\\webfetch.dat", true},
    {"pages\\out.html", "pages/out.html", true},
    {"pages\\out.html", "Pages\\.\\OUT.html", true},
    {"out.html", "out.html. . ", true},
    {"out.html", "pages\\..\\out.html", true},
    // Only the last part loses its spaces: "pages \out.html" is in a folder "pages ".
    {"pages\\out.html", "pages \\out.html", false},
    {"out.html", "out.htm", false},
    {"out.html", "out html", false},
};

TEST(FileIdentity, NamesOfOneFileOnWindows) {
  for (const name_pair& pair : pairs) {
    EXPECT_EQ(file_identity(pair.one) == file_identity(pair.other), pair.same_file)
        << pair.one << " and " << pair.other;
  }
  const std::string full = (std::filesystem::current_path() / "webfetch.dat").string();
  EXPECT_EQ(file_identity(full), file_identity("webfetch.dat"));
  EXPECT_EQ(file_identity(""), "");
}

}  // namespace
