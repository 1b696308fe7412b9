/*
 * Checks that window places survive a trip through a text file and are fitted to the displays at
 * hand. The file has one line for each place: a name, x, y, width, height, then window or
 * fullscreen. Reading drops what it cannot use instead of failing, and inside_displays moves or
 * shrinks a place without touching its fullscreen flag.
 */
#include "host/sdl/window_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "host/sdl/settings_file.h"
#include "tests/temp_dir.h"

namespace host::sdl {
namespace {

TEST(WindowState, LivesInTheXdgStateFolder) {
  EXPECT_EQ(window_state_path("/x/state", "/home/u"), "/x/state/zorban/window");
  EXPECT_EQ(window_state_path(nullptr, "/home/u"), "/home/u/.local/state/zorban/window");
  EXPECT_EQ(window_state_path(nullptr, nullptr), "");
}

TEST(WindowState, WhatIsWrittenIsReadBackInAFolderMadeForIt) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "state" / "zorban" / "window").string();
  // Covers a negative coordinate, a hyphenated name and both values of the fullscreen flag.
  WindowState state{{"beside", {{10, -20, 1296, 480}, false}},
                    {"window-text", {{700, 30, 640, 480}, true}}};
  write_window_state(path, state);
  EXPECT_EQ(read_window_state(path), state);
}

TEST(WindowState, DamagedLinesAreForgotten) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "window").string();
  // Only the first line is good. Each of the others has a single fault, and none may take the good
  // line down with it.
  std::ofstream(path) << "beside 1 2 800 600 window\n"
                         "none 1 2 10 10 window\n"             // too small
                         "window-game 1 2 800 600 sideways\n"  // neither window nor fullscreen
                         "window-text 1 2 800\n"
                         "Bad_Name 1 2 800 600 window\n"
                         "none 1 2 800 600 window extra\n";
  EXPECT_EQ(read_window_state(path), (WindowState{{"beside", {{1, 2, 800, 600}, false}}}));
  EXPECT_EQ(read_window_state((dir.path() / "missing").string()), WindowState{});
}

// Read without blocking, and only as a regular file of a settings file's size at most.
TEST(WindowState, AFifoOrAFileTooLargeIsForgottenAtOnce) {
  testing_support::TempDir dir;
  std::string fifo = (dir.path() / "fifo").string(), large = (dir.path() / "large").string();
  // Nothing opens the other end, so an ordinary blocking open for reading would hang the test
  // here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The first line is valid, so an empty result shows that the whole file is refused for its size.
  std::ofstream(large) << "beside 1 2 800 600 window\n"
                       << std::string(kSettingsFileLimitBytes, '#');
  EXPECT_EQ(read_window_state(fifo), WindowState{});
  EXPECT_EQ(read_window_state(large), WindowState{});
}

TEST(WindowState, ARememberedPlaceIsBroughtInsideTheDisplays) {
  const Rect kMain{0, 0, 1600, 1000};
  const Rect kRight{1600, 0, 1280, 1024};
  const Rect kDisplays[] = {kMain, kRight};
  struct Case {
    const char* name;
    Rect remembered;
    Rect expected;
  };
  // The display sharing the most area with the place is expected to win. For {1000, 900, 800, 300}
  // the main one shares 600 x 100 and the right one 200 x 124, so it goes to the main one, with x
  // = 1600 - 800 = 800 and y = 1000 - 300 = 700.
  const Case kCases[] = {
      {"inside stays", {100, 50, 1200, 600}, {100, 50, 1200, 600}},
      {"too large shrinks to the display", {0, 0, 9000, 9000}, {0, 0, 1600, 1000}},
      {"hanging off the right comes back", {1000, 900, 800, 300}, {800, 700, 800, 300}},
      {"off every display goes to the main one", {-5000, -5000, 800, 600}, {0, 0, 800, 600}},
      {"mostly on the second display stays there", {1500, 100, 1000, 900}, {1600, 100, 1000, 900}},
      {"too large for the second display", {2000, 10, 4000, 4000}, {1600, 0, 1280, 1024}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    WindowPlace place = inside_displays({c.remembered, true}, kDisplays);
    EXPECT_EQ(place.rect, c.expected);
    EXPECT_TRUE(place.fullscreen);
  }
  // With no displays to fit to, the place comes back as it was.
  EXPECT_EQ(inside_displays({{-5000, 0, 800, 600}, false}, {}).rect, (Rect{-5000, 0, 800, 600}));
}

}  // namespace
}  // namespace host::sdl
