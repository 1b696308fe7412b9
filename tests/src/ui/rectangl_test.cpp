/*
 * Checks the box, line and point-in-rectangle routines by drawing into the back buffer and
 * comparing the set of coloured pixels with an expected set, so a stray pixel fails a test as much
 * as a missing one. The table-driven drawing tests clear the buffer before each case, while the
 * others start from a blank one. Colours here have a non-zero low byte, because a pixel of 0
 * counts as background.
 */
#include "src/ui/rectangl.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "src/frame/instance.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

using Pixels = std::set<std::pair<int, int>>;

class Rectangl : public ProgramTest {
 protected:
  // Every coloured pixel of the back buffer, as (x, y) of its offset.
  Pixels coloured() const {
    Pixels p;
    for (u32 o = 0; o < 65536; ++o) {
      if (memory->back_buffer[o]) p.insert({int(o % 320), int(o / 320)});
    }
    return p;
  }
};

// The bounds are uneven: row y2 is drawn, but the last column is x2 - 1. For (10, 20, 14, 23) both
// rows cover x 10 to 13 and the sides add rows 21 and 22, which makes 4 + 4 + 4 = 12 pixels.
Pixels outline(int x1, int y1, int x2, int y2) {
  Pixels p;
  for (int x = x1; x < x2; ++x) p.insert({x, y1}), p.insert({x, y2});
  for (int y = y1; y < y2; ++y) p.insert({x1, y}), p.insert({x2 - 1, y});
  return p;
}

TEST_F(Rectangl, RectangleDrawsItsClippedOutline) {
  struct Case {
    const char* name;
    i16 x1, y1, x2, y2;
    Pixels expected;
  };
  // The limits show in the expected values: x2 is cut to 288 and y2 to 168, and a cut edge is
  // drawn at the limit instead of being left open.
  const Case cases[] = {
      {"inside", 10, 20, 14, 23, outline(10, 20, 14, 23)},
      {"left edge clipped to column 0", -10, 5, 20, 9, outline(0, 5, 20, 9)},
      {"wholly left", -10, 5, -2, 9, {}},
      {"wholly right", 300, 5, 310, 9, {}},
      {"right and bottom clipped", 280, 160, 300, 175, outline(280, 160, 288, 168)},
      {"clipped height 0 draws row 0 only", 5, -8, 12, 0, outline(5, 0, 12, 0)},
      {"wholly above", 5, -8, 12, -1, {}},
      {"wholly below", 5, 169, 12, 180, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memory->back_buffer.fill(0);
    Rectangle(c.x1, c.y1, c.x2, c.y2, 0x1E0);
    EXPECT_EQ(coloured(), c.expected);
    if (!c.expected.empty()) {
      auto [x, y] = *c.expected.begin();
      EXPECT_EQ(memory->back_buffer[y * 320 + x], 0xE0) << "low byte of the colour";
    }
  }
}

TEST_F(Rectangl, ExampleRectangleHasTwelvePixels) {
  Rectangle(10, 20, 14, 23, 7);
  EXPECT_EQ(coloured().size(), 12u);
}

TEST_F(Rectangl, IsPointIsInclusiveAndSigned) {
  struct Case {
    RECT r;
    i16 x, y;
    u16 expected;
  };
  // The RECT holds -20 as the unsigned word 65516, so x = -3 lies between -20 and 5 only when the
  // fields are compared as signed.
  const Case cases[] = {
      {{10, 10, 20, 20}, 10, 10, 1},
      {{10, 10, 20, 20}, 20, 20, 1},
      {{10, 10, 20, 20}, 21, 15, 0},
      {{10, 10, 20, 20}, 15, 9, 0},
      {{w16(-20), w16(-20), 5, 5}, -3, -20, 1},
      {{w16(-20), w16(-20), 5, 5}, -21, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(IsPoint(c.r, c.x, c.y), c.expected);
  }
}

TEST_F(Rectangl, AbsLineCoversEveryOctant) {
  struct Case {
    const char* name;
    i16 x1, y1, x2, y2;
    Pixels expected;
  };
  // Both end points are drawn. In the first eight cases the short axis steps on the first and
  // third of four long steps: from (0, 10), y becomes 11 at x 1 and 12 at x 3.
  const Case cases[] = {
      {"x+ y+", 0, 10, 4, 12, {{0, 10}, {1, 11}, {2, 11}, {3, 12}, {4, 12}}},
      {"x- y+", 4, 10, 0, 12, {{4, 10}, {3, 11}, {2, 11}, {1, 12}, {0, 12}}},
      {"x+ y-", 0, 12, 4, 10, {{0, 12}, {1, 11}, {2, 11}, {3, 10}, {4, 10}}},
      {"x- y-", 4, 12, 0, 10, {{4, 12}, {3, 11}, {2, 11}, {1, 10}, {0, 10}}},
      {"y+ x+", 10, 5, 12, 9, {{10, 5}, {11, 6}, {11, 7}, {12, 8}, {12, 9}}},
      {"y+ x-", 12, 5, 10, 9, {{12, 5}, {11, 6}, {11, 7}, {10, 8}, {10, 9}}},
      {"y- x+", 10, 9, 12, 5, {{10, 9}, {11, 8}, {11, 7}, {12, 6}, {12, 5}}},
      {"y- x-", 12, 9, 10, 5, {{12, 9}, {11, 8}, {11, 7}, {10, 6}, {10, 5}}},
      {"diagonal tie goes to x", 0, 1, 2, 3, {{0, 1}, {1, 2}, {2, 3}}},
      {"row 0 is clipped", 0, 0, 5, 0, {}},
      {"row 1 is drawn", 0, 1, 5, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {"one pixel", 3, 3, 3, 3, {{3, 3}}},
      {"left part clipped", -5, 10, 5, 10, {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}}},
      {"rows past 191 clipped", 7, 189, 7, 194, {{7, 189}, {7, 190}, {7, 191}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memory->back_buffer.fill(0);
    AbsLine(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(coloured(), c.expected);
  }
}

TEST_F(Rectangl, AbsLineLeavesTheDrawingPosition) {
  MoveTo(7, 8);
  AbsLine(0, 10, 4, 12, 1);
  EXPECT_EQ(GetPos(), (CurPos{7, 8}));
}

TEST_F(Rectangl, RelativeLinesMoveTheDrawingPosition) {
  EXPECT_EQ(GetPos(), (CurPos{0, 0}));
  MoveTo(100, 50);
  LineRel(8, 0, 3);
  EXPECT_EQ(GetPos(), (CurPos{108, 50}));
  Pixels row;
  for (int x = 100; x <= 108; ++x) row.insert({x, 50});
  EXPECT_EQ(coloured(), row);

  Line(108, 53, 3);
  EXPECT_EQ(GetPos(), (CurPos{108, 53}));
  // Row 50 is already in the set as the end of the first line. The buffer is not cleared in
  // between, so this comparison covers both lines.
  for (int y = 51; y <= 53; ++y) row.insert({108, y});
  EXPECT_EQ(coloured(), row);
}

}  // namespace
}  // namespace zorban
