// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// Which names Linux takes for one file, once the programs' names are POSIX paths: "\" as "/",
// "./" and "." parts, a doubled "/", a relative name against its full path. Letter case and
// dots or spaces at the end count.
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
    {"webfetch.dat", ".\\webfetch.dat", true},
    {"webfetch.dat", "./webfetch.dat", true},
    {"pages\\out.html", "pages//./out.html", true},
    {"webfetch.dat", "WEBFETCH.DAT", false},
    {"out.html", "out.html.", false},
    {"out.html", "out.html ", false},
    // ".." stays: the folder before it may be a link to elsewhere.
    {"out.html", "pages/../out.html", false},
    // A name that ends in "/" or "." is a folder's.
    {"pages", "pages/", false},
    {"pages", "pages/.", false},
};

TEST(FileIdentity, NamesOfOneFileOnLinux) {
  for (const name_pair& pair : pairs) {
    EXPECT_EQ(file_identity(pair.one) == file_identity(pair.other), pair.same_file)
        << pair.one << " and " << pair.other;
  }
  const std::string full = (std::filesystem::current_path() / "webfetch.dat").string();
  EXPECT_EQ(file_identity(full), file_identity("webfetch.dat"));
  EXPECT_EQ(file_identity("/"), "/");
  EXPECT_EQ(file_identity(""), "");
}

}  // namespace
