/*
 * Checks how held arrow keys scroll the map. Each row sets key flags and a start position in fresh
 * frame data, calls MoveMap once per frame and compares where the map ends up.
 */
#include "src/editor/movemap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pc/scan_codes.h"
#include "src/frame/instance.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

using pc::scan::kDown;
using pc::scan::kLeft;
using pc::scan::kRight;
using pc::scan::kUp;

class MoveMapTest : public ProgramTest {
 protected:
  FrameData& f = memory->ds.frame;
};

TEST_F(MoveMapTest, HeldArrowsScrollTwoPixelsAFrameAndStopAtZero) {
  // The position is unsigned, so a plain step of 2 left from 1 would wrap to 65535 instead of
  // stopping at 0. Up from 3 passes 1 and then stays at 0.
  struct Case {
    const char* name;
    std::vector<u8> held;
    u16 mapx, mapy;
    int frames;
    u16 expected_x, expected_y;
  };
  // clang-format off
  const Case cases[] = {
    // name                    held            mapx   mapy  frames  x     y
    {"right for ten frames",   {kRight},       0,     0,    10,     20,   0},
    {"left from 1 stops at 0", {kLeft},        1,     0,    1,      0,    0},
    {"up stops at 0",          {kUp},          5,     3,    3,      5,    0},
    {"down",                   {kDown},        0,     7,    2,      0,    11},
    {"opposites cancel",       {kLeft, kRight, kUp, kDown}, 40, 40, 5, 40, 40},
    {"no upper limit",         {kRight},       32000, 0,    1,      32002, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the keys held by the previous row. The reference f stays valid, as the data is
    // assigned in place.
    memory->ds.frame = FrameData{};
    for (u8 k : c.held) f.key_table[k] = 1;
    f.mapx = c.mapx;
    f.mapy = c.mapy;
    for (int i = 0; i < c.frames; ++i) MoveMap();
    EXPECT_EQ(f.mapx, c.expected_x);
    EXPECT_EQ(f.mapy, c.expected_y);
  }
}

}  // namespace
}  // namespace zorban
