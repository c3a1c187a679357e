// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/settings.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/files/errors.hpp"
#include "fake_files.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

struct lookup_case {
  const char* content;
  const char* key;
  const char* value;
};

TEST(SettingsLookup, StrippedLinesFirstEntryLetterCaseIgnored) {
  const lookup_case cases[] = {
      {"  winampPATH=C:\\W\\winamp.exe  \r\nWinAmpPath=D:\\other.exe\r\n", "WinAmpPath", "C:\\W\\winamp.exe"},
      {"WinAmpPath= C:\\W\\winamp.exe\r\n", "WinAmpPath", " C:\\W\\winamp.exe"},
      {"WinAmpPath =C:\\W\\winamp.exe\r\n", "WinAmpPath", ""},
      {"WinAmpPath=\r\nWinAmpPath=late\r\n", "WinAmpPath", ""},  // the first entry wins, even empty
      {"RealPlayerPath=rp\r\nWinAmpPath=w\r\n", "RealPlayerPath", "rp"},
      {"x=1\r\n\r\n; comment\r\nWinAmpPath=a=b\r\n", "WinAmpPath", "a=b"},
      {"\tWinAmpPath=tab\r\n", "WinAmpPath", ""},  // only spaces are stripped
      {"WinAmpPath=last line without end", "WinAmpPath", "last line without end"},
      {"a=1\x1aWinAmpPath=after ctrl-z\r\n", "WinAmpPath", ""},
      {"a\nWinAmpPath=lone lf\r\n", "WinAmpPath", ""},  // a lone LF stays in the line
      {"", "WinAmpPath", ""},
  };
  for (const lookup_case& c : cases) {
    scratch_folder folder{scratch_folder::entered_work};
    folder.write("../zol.cnf", c.content);
    EXPECT_EQ(settings_lookup("..\\zol.cnf", c.key), c.value) << c.content;
    EXPECT_EQ(folder.read("../zol.cnf"), c.content) << "the lookup leaves the file as it was";
  }
}

TEST(SettingsLookup, MissingFileIsCreatedEmpty) {
  scratch_folder folder{scratch_folder::entered_work};
  EXPECT_EQ(settings_lookup("..\\zol.cnf", "WinAmpPath"), "");
  ASSERT_TRUE(folder.exists("../zol.cnf"));
  EXPECT_EQ(folder.read("../zol.cnf"), "");
}

TEST(SettingsLookup, FileThatCanNeitherBeCreatedNorReadGivesEmptyText) {
  scratch_folder folder{scratch_folder::entered_work};
  EXPECT_EQ(settings_lookup("no-such-folder\\zol.cnf", "WinAmpPath"), "");
  EXPECT_FALSE(folder.exists("no-such-folder"));
}

TEST(SettingsUpdate, ReplacesEveryEntryAndStripsEveryLine) {
  scratch_folder folder{scratch_folder::entered_work};
  folder.write("../zol.cnf", "winampPath=old\r\n  x=1  \r\n\r\nWINAMPPATH=older\r\n");
  settings_update("..\\zol.cnf", "WinAmpPath", "  E:\\w.exe ");
  EXPECT_EQ(folder.read("../zol.cnf"), "winampPath=E:\\w.exe\r\nx=1\r\n\r\nWINAMPPATH=E:\\w.exe\r\n");
  EXPECT_FALSE(folder.exists("temptemp.cnf"));
}

TEST(SettingsUpdate, AppendsAnAbsentKeyAsSpelledAndDropsWhatFollowsCtrlZ) {
  scratch_folder folder{scratch_folder::entered_work};
  folder.write("../zol.cnf", "x=1\x1agone\r\n");
  settings_update("..\\zol.cnf", "RealPlayerPath", "C:\\rp.exe");
  EXPECT_EQ(folder.read("../zol.cnf"), "x=1\r\nRealPlayerPath=C:\\rp.exe\r\n");
}

TEST(SettingsUpdate, CreatesAMissingFile) {
  scratch_folder folder{scratch_folder::entered_work};
  settings_update("..\\zol.cnf", "WinAmpPath", "w");
  EXPECT_EQ(folder.read("../zol.cnf"), "WinAmpPath=w\r\n");
}

TEST(SettingsUpdate, LeavesTheFileAloneWhenTheTemporaryFileCannotBeMade) {
  scratch_folder folder{scratch_folder::entered_work};
  folder.write("../zol.cnf", "WinAmpPath=old\r\n");
  // A folder in the way of the temporary file.
  std::filesystem::create_directory(folder.path("temptemp.cnf"));
  settings_update("..\\zol.cnf", "WinAmpPath", "new");
  EXPECT_EQ(folder.read("../zol.cnf"), "WinAmpPath=old\r\n");
}

// A disk that fills while the new lines go into the temporary file, at every byte of it: the
// settings file is not touched (the copy-back is never begun) and the temporary file, made by
// this call, is deleted all the same.
TEST(SettingsUpdate, DiskFullWhileWritingTheTemporaryFileKeepsTheFileAndDeletesTheTemporary) {
  const text content = "WinAmpPath=old\r\n  x=1\r\n";
  const text new_lines = "WinAmpPath=new\r\nx=1\r\n";
  for (int64_t room = 0; room < static_cast<int64_t>(new_lines.size()); ++room) {
    fake_files os;
    scoped_install use(files_seam, os);
    os.contents["..\\zol.cnf"] = content;
    os.free_space = room;
    settings_update("..\\zol.cnf", "WinAmpPath", "new");
    EXPECT_EQ(os.contents["..\\zol.cnf"], content) << "room for " << room << " bytes";
    EXPECT_EQ(os.contents.count("temptemp.cnf"), 0u) << "room for " << room << " bytes";
    EXPECT_EQ(os.open_count(), 0) << "room for " << room << " bytes";
  }
  // With room for every byte (the fake gives no room back for a file emptied), the same update
  // goes through.
  fake_files os;
  scoped_install use(files_seam, os);
  os.contents["..\\zol.cnf"] = content;
  os.free_space = 2 * static_cast<int64_t>(new_lines.size());
  settings_update("..\\zol.cnf", "WinAmpPath", "new");
  EXPECT_EQ(os.contents["..\\zol.cnf"], new_lines);
  EXPECT_EQ(os.contents.count("temptemp.cnf"), 0u);
}

// Every open of an update refused in turn by the system (a held file, a full folder): each one
// but the first, which only creates a missing file, leaves the settings file as it was; none
// leaves the temporary file or a file open behind.
TEST(SettingsUpdate, ARefusedOpenLeavesTheFileAsItWasAndNothingBehind) {
  const text content = "WinAmpPath=old\r\n";
  struct refusal_case {
    text open;  // as the fake device logs it
    text after;
  };
  const refusal_case cases[] = {
      {"open ..\\zol.cnf read_write create", "WinAmpPath=new\r\n"},
      {"open ..\\zol.cnf read existing", content},
      {"open temptemp.cnf write create", content},
      {"open temptemp.cnf read existing", content},
      {"open ..\\zol.cnf write create", content},
  };
  for (int refused = 0; refused < 5; ++refused) {
    const refusal_case& c = cases[refused];
    fake_files os;
    scoped_install use(files_seam, os);
    os.contents["..\\zol.cnf"] = content;
    int opens = 0;
    text refused_open;
    os.refusal = [&](const text&, file_access, file_creation) -> int {
      if (opens++ != refused) return 0;
      refused_open = os.log.back();
      return error_permission_denied;
    };
    settings_update("..\\zol.cnf", "WinAmpPath", "new");
    EXPECT_EQ(refused_open, c.open);
    EXPECT_EQ(os.contents["..\\zol.cnf"], c.after) << c.open;
    EXPECT_EQ(os.contents.count("temptemp.cnf"), 0u) << c.open;
    EXPECT_EQ(os.open_count(), 0) << c.open;
  }
}

// settings_update with a key or value that cannot stand in one line of the file: a CR would
// split the entry into two lines (the second one a new line of its own choosing), and a Ctrl-Z
// would end the file's data there, so that the copy-back drops every line after the entry.
struct unfit_case {
  const char* name;
  std::string key;
  std::string value;
};

TEST(SettingsUpdate, KeyOrValueThatIsNotOneLineLeavesTheFileUnchanged) {
  const std::string content = "a=1\r\nWinAmpPath=old\r\nRealPlayerPath=rp\r\n; last\r\n";
  const unfit_case cases[] = {
      {"Ctrl-Z in the value", "WinAmpPath", std::string("new\x1a", 4)},
      {"CR in the value", "WinAmpPath", "new\rRealPlayerPath=other"},
      {"Ctrl-Z in an absent key", std::string("Extra\x1a", 6), "x"},
      {"CR in an absent key", "Extra\rWinAmpPath", "evil"},
  };
  for (const unfit_case& c : cases) {
    scratch_folder folder{scratch_folder::entered_work};
    folder.write("../zol.cnf", content);
    settings_update("..\\zol.cnf", c.key, c.value);
    EXPECT_EQ(folder.read("../zol.cnf"), content) << c.name;
    EXPECT_EQ(settings_lookup("..\\zol.cnf", "RealPlayerPath"), "rp") << c.name;
    EXPECT_FALSE(folder.exists("temptemp.cnf")) << c.name;
  }
}

TEST(SettingsUpdate, LoneLineFeedStaysInsideTheValue) {
  scratch_folder folder{scratch_folder::entered_work};
  folder.write("../zol.cnf", "WinAmpPath=old\r\nx=1\r\n");
  settings_update("..\\zol.cnf", "WinAmpPath", "a\nb");
  EXPECT_EQ(folder.read("../zol.cnf"), "WinAmpPath=a\nb\r\nx=1\r\n");
}

TEST(IsOn, OnOrYesInAnyLetterCase) {
  EXPECT_EQ(is_on("ON"), 1);
  EXPECT_EQ(is_on("Yes"), 1);
  EXPECT_EQ(is_on("on"), 1);
  EXPECT_EQ(is_on(" on"), 0);
  EXPECT_EQ(is_on("1"), 0);
  EXPECT_EQ(is_on(""), 0);
}

TEST(FileExists, OpensForReading) {
  scratch_folder folder{scratch_folder::entered_work};
  folder.write("here.txt", "x");
  EXPECT_EQ(file_exists("here.txt"), 1);
  EXPECT_EQ(file_exists("missing.txt"), 0);
  EXPECT_FALSE(folder.exists("missing.txt"));
  EXPECT_EQ(file_exists(""), 0);
}

}  // namespace
