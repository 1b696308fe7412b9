#include "host/sdl/window_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/temp_dir.h"

namespace host::sdl {
namespace {

TEST(WindowOptions, TheConfigFileLivesInTheXdgConfigFolder) {
  EXPECT_EQ(config_file_path("/x/cfg", "/home/u"), "/x/cfg/zorban/zorban.conf");
  EXPECT_EQ(config_file_path(nullptr, "/home/u"), "/home/u/.config/zorban/zorban.conf");
  EXPECT_EQ(config_file_path("relative", "/home/u"), "/home/u/.config/zorban/zorban.conf");
  EXPECT_EQ(config_file_path(nullptr, nullptr), "");
}

class WindowOptionsTest : public ::testing::Test {
 protected:
  // Parses a command line; false when it is refused.
  bool parse(std::vector<std::string> args) {
    CLI::App app("test");
    add_window_options(app, options);
    std::reverse(args.begin(), args.end());
    try {
      app.parse(args);
      return true;
    } catch (const CLI::ParseError&) {
      return false;
    }
  }
  std::string write_config(const std::string& text) {
    std::ofstream(config_) << text;
    return config_.string();
  }
  WindowOptions options;
  testing_support::TempDir dir_;
  std::filesystem::path config_ = dir_.path() / "zorban.conf";
};

TEST_F(WindowOptionsTest, DefaultsAreTheVgaRateBesideInGreen) {
  ASSERT_TRUE(parse({"--config", write_config("")}));
  EXPECT_DOUBLE_EQ(options.fps, 70.086);
  EXPECT_EQ(options.text_screen, TextScreenPlace::beside);
  EXPECT_EQ(options.phosphor, Phosphor::green);
  EXPECT_EQ(options.scaling, Scaling::smooth);
}

TEST_F(WindowOptionsTest, CommandLineValuesAreCheckedAndTaken) {
  ASSERT_TRUE(parse(
      {"--fps", "0", "--text-screen", "window", "--phosphor", "Amber", "--scaling", "nearest"}));
  EXPECT_EQ(options.fps, 0);
  EXPECT_EQ(options.text_screen, TextScreenPlace::window);
  EXPECT_EQ(options.phosphor, Phosphor::amber);
  EXPECT_EQ(options.scaling, Scaling::nearest);
  for (auto bad : std::vector<std::vector<std::string>>{{"--fps", "-1"},
                                                        {"--fps", "fast"},
                                                        {"--text-screen", "left"},
                                                        {"--phosphor", "purple"},
                                                        {"--scaling"}}) {
    SCOPED_TRACE(bad[0] + " " + (bad.size() > 1 ? bad[1] : ""));
    EXPECT_FALSE(parse(bad));
  }
}

TEST_F(WindowOptionsTest, TheConfigFileSetsOptionsAndTheCommandLineWins) {
  std::string file = write_config("fps = 35\nphosphor = white\ntext-screen = \"none\"\n");
  ASSERT_TRUE(parse({"--config", file, "--phosphor", "amber"}));
  EXPECT_EQ(options.fps, 35);
  EXPECT_EQ(options.text_screen, TextScreenPlace::none);
  EXPECT_EQ(options.phosphor, Phosphor::amber);
}

TEST_F(WindowOptionsTest, AMissingNamedConfigOrAnUnknownSettingIsRefused) {
  EXPECT_FALSE(parse({"--config", "/nonexistent/zorban.conf"}));
  EXPECT_FALSE(parse({"--config", write_config("colour = red\n")}));
  EXPECT_FALSE(parse({"--config", write_config("fps = 2000\n")}));
}

}  // namespace
}  // namespace host::sdl
