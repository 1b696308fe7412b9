#include "host/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

namespace host::sdl {
namespace {

TEST(Screenshots, GoToTheUsersPicturesFolder) {
  testing_support::TempDir dir;
  std::string home = dir.path().string();
  EXPECT_EQ(pictures_folder("/pics", nullptr, home.c_str()), "/pics/zorban");
  EXPECT_EQ(pictures_folder(nullptr, nullptr, home.c_str()), home + "/Pictures/zorban");
  // A relative path is not accepted, and with no home to fall back on the answer is empty.
  EXPECT_EQ(pictures_folder("relative", nullptr, nullptr), "");
  std::filesystem::create_directories(dir.path() / ".config");
  std::ofstream(dir.path() / ".config" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(pictures_folder(nullptr, nullptr, home.c_str()), home + "/Bilder/zorban");
}

// Two clips made at once in one second: the first is not in place until it is finished, so the
// second is told its name, and takes the next.
TEST(DatedNames, PassOverFilesAndNamesInUse) {
  testing_support::TempDir dir;
  std::string folder = (dir.path() / "zorban").string();
  std::time_t when = 86400 * 365;
  std::string first = dated_name(folder, when, ".mp4");
  std::vector<std::string> in_use{first + ".mp4"};
  std::string second = dated_name(folder, when, ".mp4", in_use);
  EXPECT_EQ(second, first + "-2");
  std::ofstream(second + ".mp4") << "clip";
  EXPECT_EQ(dated_name(folder, when, ".mp4", in_use), first + "-3");
  EXPECT_EQ(dated_name(folder, when, ".png", in_use), first) << "only the same ending is taken";
}

}  // namespace
}  // namespace host::sdl
