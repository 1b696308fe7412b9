/*
 * Tests how window settings are taken from a command line and from a settings file. The fixture
 * holds one options object that both routes write to: one helper feeds it arguments through CLI11,
 * another writes text to a file in a temporary folder and reads it back. The reader returns its
 * problems as strings, so an empty list means the file was accepted. It is also told which
 * settings the command line gave, and leaves those as they are.
 */
#include "host/sdl/window_options.h"

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>

#include "host/sdl/settings_file.h"
#include "tests/temp_dir.h"

namespace host::sdl {
namespace {

TEST(WindowOptions, TheConfigFileLivesInTheXdgConfigFolder) {
  EXPECT_EQ(config_file_path("/x/cfg", "/home/u"), "/x/cfg/zorban/zorban.conf");
  EXPECT_EQ(config_file_path(nullptr, "/home/u"), "/home/u/.config/zorban/zorban.conf");
  EXPECT_EQ(config_file_path(nullptr, nullptr), "");
}

class WindowOptionsTest : public ::testing::Test {
 protected:
  // Parses a command line; false when it is refused.
  bool parse(std::vector<std::string> args) {
    CLI::App app("test");
    add_window_options(app, options);
    // CLI11 takes a vector of arguments from its back, so "--fps", "0" has to be handed over as
    // "0", "--fps".
    std::reverse(args.begin(), args.end());
    try {
      app.parse(args);
      return true;
    } catch (const CLI::ParseError&) {
      // CLI11 also reports a help request as a ParseError, so that would count as refused too.
      return false;
    }
  }
  std::string write_config(const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is returned. Opening it truncates, so each call replaces the earlier text.
    std::ofstream(config_) << text;
    return config_.string();
  }
  // The true makes a missing file a problem, and `given` names the settings that the file may not
  // change.
  std::vector<std::string> read(const std::string& text, std::set<std::string> given = {}) {
    return read_settings_file(write_config(text), true, given, options);
  }
  WindowOptions options;
  testing_support::TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in order of
  // declaration.
  std::filesystem::path config_ = dir_.path() / "zorban.conf";
};

TEST_F(WindowOptionsTest, DefaultsAreTheVgaRateBesideInGreen) {
  ASSERT_TRUE(parse({}));
  EXPECT_DOUBLE_EQ(options.fps, 70.086);
  EXPECT_EQ(options.text_screen, TextScreenPlace::beside);
  EXPECT_EQ(options.phosphor, Phosphor::green);
  EXPECT_EQ(options.scaling, Scaling::smooth);
  EXPECT_TRUE(options.vsync);
  EXPECT_FALSE(options.reset_window);
}

TEST_F(WindowOptionsTest, CommandLineValuesAreCheckedAndTaken) {
  // "Amber" is accepted with a capital, and 0 is a valid rate although 0.5 is not.
  ASSERT_TRUE(parse({"--fps", "0", "--text-screen", "window", "--phosphor", "Amber", "--scaling",
                     "integer", "--vsync", "off", "--reset-window"}));
  EXPECT_EQ(options.fps, 0);
  EXPECT_EQ(options.text_screen, TextScreenPlace::window);
  EXPECT_EQ(options.phosphor, Phosphor::amber);
  EXPECT_EQ(options.scaling, Scaling::integer);
  EXPECT_FALSE(options.vsync);
  EXPECT_TRUE(options.reset_window);
  // With 1000 below, this covers both ends of the accepted range; -1, 0.5 and 1000.5 fall just
  // outside what is allowed.
  ASSERT_TRUE(parse({"--fps", "1"}));
  EXPECT_EQ(options.fps, 1);
  ASSERT_TRUE(parse({"--fps", "1000"}));
  for (auto bad : std::vector<std::vector<std::string>>{{"--fps", "-1"},
                                                        {"--fps", "0.5"},
                                                        {"--fps", "1000.5"},
                                                        {"--fps", "nan"},
                                                        {"--fps", "inf"},
                                                        {"--fps", "fast"},
                                                        {"--fps", "60x"},
                                                        {"--text-screen", "left"},
                                                        {"--phosphor", "purple"},
                                                        {"--vsync", "maybe"},
                                                        {"--scaling"}}) {
    // The last case is an option without its value, so bad[1] may not exist.
    SCOPED_TRACE(bad[0] + " " + (bad.size() > 1 ? bad[1] : ""));
    EXPECT_FALSE(parse(bad));
  }
}

TEST_F(WindowOptionsTest, TheSettingsFileSetsWhatTheCommandLineDidNot) {
  // Comments, blank lines, indentation, missing spaces around the equals sign and quoted values
  // are all accepted.
  auto problems = read(
      "# the window\n\nfps = 35\n  phosphor=white\ntext-screen = \"none\"\nvsync = off\n"
      "arrows = held\n",
      {"phosphor"});
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(options.fps, 35);
  EXPECT_EQ(options.text_screen, TextScreenPlace::none);
  // The file says white, but phosphor was given, so the default stays.
  EXPECT_EQ(options.phosphor, Phosphor::green);
  EXPECT_FALSE(options.vsync);
  EXPECT_EQ(options.arrows, Arrows::held);
}

TEST_F(WindowOptionsTest, ABadLineIsNamedByFileAndLineAndChangesNothing) {
  struct Case {
    const char* text;
    std::string problem;
  };
  const std::string at = config_.string() + ":";
  const Case cases[] = {
      {"fps = 35\n\ncolour = red\n", at + "3: unknown setting 'colour' (known: fps, text-screen, "
                                          "phosphor, scaling, vsync, arrows)"},
      {"phosphor = pink\n", at + "1: phosphor: 'pink' is not one of amber, green, white"},
      {"fps = nan\n", at + "1: fps: 'nan' is not 0 (unpaced) or a rate from 1 to 1000"},
      {"fps = 2000\n", at + "1: fps: '2000' is not 0 (unpaced) or a rate from 1 to 1000"},
      {"scaling = nearest\n# again\nscaling = smooth\n",
       at + "3: scaling is set again (first on line 1)"},
      {"phosphor amber\n", at + "1: not a `setting = value` line"},
      {"col\x1b[2Jour = red\n", at + "1: unknown setting 'col\\x1B[2Jour' (known: fps, "
                                     "text-screen, phosphor, scaling, vsync, arrows)"},
      {"phosphor = \"\x07pink\"\n",
       at + "1: phosphor: '\\x07pink' is not one of amber, green, white"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The cases share the fixture's options, so each starts again from the defaults.
    options = WindowOptions{};
    // fps counts as given here, yet its bad values are still reported.
    EXPECT_EQ(read(c.text, {"fps"}), std::vector<std::string>{c.problem});
    // In the repeated setting's case, nearest would mean that the first line had taken effect.
    EXPECT_EQ(options.scaling, Scaling::smooth);
    EXPECT_DOUBLE_EQ(options.fps, 70.086);
  }
}

TEST_F(WindowOptionsTest, OnlyASmallRegularFileIsRead) {
  std::set<std::string> none;
  // With false, a missing file is no problem; with true, the same path is reported. A directory is
  // refused even with false.
  EXPECT_EQ(read_settings_file((dir_.path() / "missing.conf").string(), false, none, options),
            std::vector<std::string>{});
  EXPECT_EQ(read_settings_file((dir_.path() / "missing.conf").string(), true, none, options),
            std::vector<std::string>{(dir_.path() / "missing.conf").string() + ": no such file"});
  EXPECT_EQ(read_settings_file(dir_.path().string(), false, none, options),
            std::vector<std::string>{dir_.path().string() + ": not a regular file"});
  // One long comment line, so its size is the only thing to object to.
  std::string big(kSettingsFileLimitBytes + 1, '#');
  EXPECT_EQ(read(big), std::vector<std::string>{config_.string() +
                                                ": larger than 64 KB, not a settings file"});
  // Exactly at the limit: 2 bytes, then the limit less 3, then the newline.
  EXPECT_EQ(read("# " + std::string(kSettingsFileLimitBytes - 3, 'x') + "\n"),
            std::vector<std::string>{});
  // A --config name is escaped as every quoted name is.
  EXPECT_EQ(read_settings_file((dir_.path() / "a\x1b[2J.conf").string(), true, none, options),
            std::vector<std::string>{dir_.path().string() + "/a\\x1B[2J.conf: no such file"});
}

}  // namespace
}  // namespace host::sdl
