#include "host/sdl/window_state.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/temp_dir.h"

namespace host::sdl {
namespace {

TEST(WindowState, LivesInTheXdgStateFolder) {
  EXPECT_EQ(window_state_path("/x/state", "/home/u"), "/x/state/zorban/window");
  EXPECT_EQ(window_state_path(nullptr, "/home/u"), "/home/u/.local/state/zorban/window");
  EXPECT_EQ(window_state_path("relative", "/home/u"), "/home/u/.local/state/zorban/window");
  EXPECT_EQ(window_state_path(nullptr, nullptr), "");
}

TEST(WindowState, WhatIsWrittenIsReadBackInAFolderMadeForIt) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "state" / "zorban" / "window").string();
  WindowState state{{"beside", {{10, -20, 1296, 480}, false}},
                    {"window-text", {{700, 30, 640, 480}, true}}};
  write_window_state(path, state);
  EXPECT_EQ(read_window_state(path), state);
}

TEST(WindowState, DamagedLinesAreForgotten) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "window").string();
  std::ofstream(path) << "beside 1 2 800 600 window\n"
                         "none 1 2 10 10 window\n"             // too small
                         "window-game 1 2 800 600 sideways\n"  // neither window nor fullscreen
                         "window-text 1 2 800\n"
                         "Bad_Name 1 2 800 600 window\n"
                         "none 1 2 800 600 window extra\n";
  EXPECT_EQ(read_window_state(path), (WindowState{{"beside", {{1, 2, 800, 600}, false}}}));
  EXPECT_EQ(read_window_state((dir.path() / "missing").string()), WindowState{});
}

}  // namespace
}  // namespace host::sdl
