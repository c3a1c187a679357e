// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// `jobcheck showstop` on Windows, where WinExec's search adds ".exe" to a name without an
// extension, and the sound service plays the system's default sound for a file it cannot
// open: rows of the job folder's files and the lines told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobcheck_folder.hpp"

namespace {

struct search_row {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> programs;  // files with a program's bytes
  const char* tail;
  int exit_code;
  const char* lines;
};

const search_row rows[] = {
    // "winamp" names no file, "winamp.exe" a program: the start runs it.
    {"exe_added_to_a_name_without_an_extension",
     {{"../zol.cnf", "WinAmpPath=winamp /play\r\n"}, {"match.tmp", "0\r\n0\r\nline\r\n"}},
     {"winamp.exe"},
     "showstop x.mp3",
     0,
     R"t(player command line: "winamp /play "x.mp3""
result: a player would be started and the text typed (exit code 0))t"},
    // A text file of the name without ".exe" is no program: the search goes on to "winamp.exe".
    {"a_text_file_without_the_extension_is_passed_over",
     {{"../zol.cnf", "WinAmpPath=winamp /play\r\n"},
      {"match.tmp", "0\r\n0\r\nline\r\n"},
      {"winamp", "not a program"}},
     {"winamp.exe"},
     "showstop x.mp3",
     0,
     R"t(result: a player would be started and the text typed (exit code 0))t"},
    {"no_such_wave_file_plays_the_default_sound",
     {{"match.tmp", "0\r\n0\r\nline\r\n"}},
     {},
     "showstop nosuch.wav",
     1,
     R"t(sound: "nosuch.wav" goes to the sound service, but the sound service finds no file of this name that it can open: the system's default sound would play instead
result: the run would miss part of its job (exit code 1):
why: the wave file would not be played: no file of its name can be opened)t"},
    {"a_wave_file_that_can_be_opened",
     {{"match.tmp", "0\r\n0\r\nline\r\n"}, {"intro.wav", "RIFF"}},
     {},
     "showstop intro.wav",
     0,
     R"t(result: the sound would play and the text be typed (exit code 0))t"},
};

class ProgramSearchWin32 : public testing::TestWithParam<search_row> {};

TEST_P(ProgramSearchWin32, LinesOfThePlayerAndTheSoundFound) {
  const search_row& row = GetParam();
  jobcheck_folder run;
  for (const auto& file : row.files) run.folder.write(file.first, file.second);
  for (const std::string& program : row.programs) run.folder.write(program, program_bytes());
  const int code = run.run(row.tail);
  expect_row_outcome(run, code, row.lines, row.exit_code, row.name);
}

INSTANTIATE_TEST_SUITE_P(Folders, ProgramSearchWin32, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<search_row>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
