// settings_update with a key or value that cannot stand in one line of the file: a CR would
// split the entry into two lines (the second one a new line of its own choosing), and a Ctrl-Z
// would end the file's data there, so that the copy-back drops every line after the entry.
#include <gtest/gtest.h>

#include "presenter/settings.hpp"
#include "presenter_test_folder.hpp"

namespace {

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
    presenter_test_folder folder;
    folder.write("../zol.cnf", content);
    settings_update("..\\zol.cnf", c.key, c.value);
    EXPECT_EQ(folder.read("../zol.cnf"), content) << c.name;
    EXPECT_EQ(settings_lookup("..\\zol.cnf", "RealPlayerPath"), "rp") << c.name;
    EXPECT_FALSE(folder.exists("temptemp.cnf")) << c.name;
  }
}

TEST(SettingsUpdate, LoneLineFeedStaysInsideTheValue) {
  presenter_test_folder folder;
  folder.write("../zol.cnf", "WinAmpPath=old\r\nx=1\r\n");
  settings_update("..\\zol.cnf", "WinAmpPath", "a\nb");
  EXPECT_EQ(folder.read("../zol.cnf"), "WinAmpPath=a\nb\r\nx=1\r\n");
}

}  // namespace
