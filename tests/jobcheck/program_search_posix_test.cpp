// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// `jobcheck showstop` on Linux, where the player and aplay are found on the PATH as execvp
// finds them: rows of a PATH and the programs in the job folder, and the lines told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobcheck_folder.hpp"

namespace {

struct search_row {
  const char* name;
  const char* path;  // the PATH during the run; "." stands for the job folder
  std::vector<std::string> programs;
  std::vector<std::pair<std::string, std::string>> files;
  const char* tail;
  int exit_code;
  const char* lines;
};

const search_row rows[] = {
    // An empty entry of the PATH is the current folder, as execvp takes it.
    {"an_empty_path_entry_is_the_current_folder",
     "/nonexistent-jobcheck-folder::/also-nonexistent",
     {"mplayer"},
     {{"match.tmp", "0\r\n0\r\nline\r\n"}},
     "showstop movie.avi",
     0,
     R"t(program file: "./mplayer", as the system's start of this command line finds it
result: a player would be started and the text typed (exit code 0))t"},
    {"a_path_without_the_folder_finds_no_player",
     "/nonexistent-jobcheck-folder",
     {"mplayer"},
     {{"match.tmp", "0\r\n0\r\nline\r\n"}},
     "showstop movie.avi",
     1,
     R"t(program file: none found: the system's start of this command line would find no program, so nothing would play
why: no program would be found to play the media file)t"},
    {"no_aplay_on_the_path",
     ".",
     {},
     {{"match.tmp", "0\r\n0\r\nline\r\n"}, {"intro.wav", "RIFF"}},
     "showstop intro.wav",
     1,
     R"t(sound: "intro.wav" goes to the sound service, but "aplay", which plays it, is not on the PATH: nothing would play
result: the run would miss part of its job (exit code 1):
why: the wave file would not be played: "aplay" is not on the PATH)t"},
    {"aplay_and_no_such_file",
     ".",
     {"aplay"},
     {{"match.tmp", "0\r\n0\r\nline\r\n"}},
     "showstop nosuch.wav",
     1,
     R"t(sound: "nosuch.wav" goes to the sound service, but aplay finds no file of this name that it can open: nothing would play
why: the wave file would not be played: no file of its name can be opened)t"},
    {"aplay_and_the_file",
     ".",
     {"aplay"},
     {{"match.tmp", "0\r\n0\r\nline\r\n"}, {"intro.wav", "RIFF"}},
     "showstop intro.wav",
     0,
     R"t(sound file: "intro.wav", as aplay finds it
result: the sound would play and the text be typed (exit code 0))t"},
};

class ProgramSearchPosix : public testing::TestWithParam<search_row> {};

TEST_P(ProgramSearchPosix, LinesOfThePlayerAndTheSoundFound) {
  const search_row& row = GetParam();
  jobcheck_folder run;
  for (const auto& file : row.files) run.folder.write(file.first, file.second);
  for (const std::string& program : row.programs) run.program(program);
  const std::string path = row.path;
  path_of_the_folder::set(path == "." ? std::filesystem::current_path().string() : path);
  const int code = run.run(row.tail);
  expect_row_outcome(run, code, row.lines, row.exit_code, row.name);
}

INSTANTIATE_TEST_SUITE_P(Folders, ProgramSearchPosix, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<search_row>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
