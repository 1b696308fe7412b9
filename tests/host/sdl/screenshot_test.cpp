/*
 * Checks which folder pictures_folder picks from its arguments and the home folder's
 * user-dirs.dirs, and that "zorban" is appended to it.
 */
#include "host/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
}  // namespace host::sdl
