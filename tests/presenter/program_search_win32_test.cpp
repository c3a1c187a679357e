// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The Windows program search on real files: a command line whose program path is not quoted
// is tried as the system's start tries it, each run of words up to a space in turn, the
// shortest first, so a program in a folder whose name holds a space is found.
#include "presenter/program_search.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.hpp"

namespace {

// The bytes of a real program: the system's search takes the file for one without running it.
std::string program_bytes() { return file_bytes("C:\\windows\\system32\\cmd.exe"); }

TEST(ProgramSearchWin32, TriesEachRunOfWordsOfAnUnquotedCommandLine) {
  scratch_folder folder{scratch_folder::entered};
  std::filesystem::create_directories(folder.path("my players"));
  folder.write("my players\\player.exe", program_bytes());
  folder.write("other players\\player.exe", program_bytes());
  folder.write("other.exe", program_bytes());
  const std::filesystem::path in_folder = folder.path("my players") / "player.exe";
  const std::filesystem::path shorter = folder.path("other.exe");
  struct search_case {
    const char* command_line;
    const std::filesystem::path* found;  // null: nothing found
  };
  const search_case cases[] = {
      {"my players\\player /play x.mp3", &in_folder},
      {"my players\\player.exe x.mp3", &in_folder},
      {"my players\\player", &in_folder},
      {"\"my players\\player\" /play x.mp3", &in_folder},
      // The shortest run that names a program wins, as in the system's start.
      {"other players\\player x.mp3", &shorter},
      {"my players\\absent /play x.mp3", nullptr},
      {"my players", nullptr},  // a folder is no program
  };
  program_search_device& search = platform_program_search_device();
  for (const search_case& c : cases) {
    const text found = search.program_file_for(c.command_line);
    if (c.found == nullptr) {
      EXPECT_EQ(found, "") << c.command_line;
    } else {
      EXPECT_TRUE(!found.empty() && std::filesystem::equivalent(std::filesystem::path(found), *c.found))
          << c.command_line << " found " << found;
    }
  }
}

}  // namespace
