/*
 * Checks the text-mode drawing primitives by reading characters and attributes back from the
 * emulated 80 by 25 screen. The screen starts filled with a value that the primitives do not
 * write, so a cell they should leave alone can be told from one they drew. Box drawing and
 * clearing set both bytes of a cell, while Print sets only the character and keeps the colour it
 * finds.
 */
#include "src/ui/box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "src/frame/instance.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

class Box : public ProgramTest {
 protected:
  void SetUp() override { fill_screen(); }

  // A screen that none of the primitives would write.
  void fill_screen() {
    // Character and attribute bytes both become 0x07. The boxes write attribute 0x0F, so an
    // untouched cell differs in both bytes.
    for (auto& b : pc.text.bytes()) b = 0x07;
  }

  // A string placed in the data segment's scratch space.
  Near<char> str(const char* s) {
    // There is one scratch string, so a second call overwrites the text of the first, and the text
    // must fit in String.
    std::strcpy(ds().ui.controls.String, s);
    return near_in(&ds(), &ds().ui.controls.String[0]);
  }

  u8 ch(int c, int r) const { return pc.text.character(c, r); }
  u8 attr(int c, int r) const { return pc.text.attribute(c, r); }
};

TEST_F(Box, SmallestSingleBox) {
  // At 2 by 3 there is no interior and no horizontal edge, only four corners and one side cell on
  // the left and right.
  DrawBoxS(0, 0, 2, 3);
  const u8 expected[3][2] = {{0xDA, 0xBF}, {0xB3, 0xB3}, {0xC0, 0xD9}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 2; ++c) {
      SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
      EXPECT_EQ(ch(c, r), expected[r][c]);
      EXPECT_EQ(attr(c, r), 0x0F);
    }
  }
  // The nearest cells to the right of the box and below it still hold the fill.
  EXPECT_EQ(ch(2, 0), 0x07);
  EXPECT_EQ(ch(0, 3), 0x07);
}

struct BoxCase {
  const char* name;
  void (*draw)(u16, u16, u16, u16);
  u8 tl, tr, bl, br, h, v, interior;
};

// DrawBoxX takes the interior character as a fifth argument; this wrapper fixes it so that the
// function fits BoxCase::draw.
void draw_box_x_dot(u16 x, u16 y, u16 w, u16 h) {
  DrawBoxX(x, y, w, h, 0xB1);
}

TEST_F(Box, FramesFillAndLeaveTheRestAlone) {
  const BoxCase cases[] = {
      {"DrawBoxS", DrawBoxS, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0x20},
      {"DrawBox", DrawBox, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0x20},
      {"DrawBoxSel", DrawBoxSel, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0x20},
      {"DrawBoxX", draw_box_x_dot, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0xB1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Refilled for each case, or the box of the case before would hide cells that this one fails
    // to draw.
    fill_screen();
    k.draw(5, 3, 5, 4);  // columns 5..9, rows 3..6
    // The loops take in a margin of one cell around the box, to catch drawing outside it.
    for (int r = 2; r <= 7; ++r) {
      for (int c = 4; c <= 10; ++c) {
        SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
        bool inside = c >= 5 && c <= 9 && r >= 3 && r <= 6;
        if (!inside) {
          EXPECT_EQ(ch(c, r), 0x07);
          EXPECT_EQ(attr(c, r), 0x07);
          continue;
        }
        bool left = c == 5, right = c == 9, top = r == 3, bottom = r == 6;
        // Corners are tested first, since a corner cell also counts as part of two edges.
        u8 want = top && left       ? k.tl
                  : top && right    ? k.tr
                  : bottom && left  ? k.bl
                  : bottom && right ? k.br
                  : top || bottom   ? k.h
                  : left || right   ? k.v
                                    : k.interior;
        EXPECT_EQ(ch(c, r), want);
        EXPECT_EQ(attr(c, r), 0x0F);
      }
    }
  }
}

TEST_F(Box, ClearDisplaySetsEveryCell) {
  ClearDisplay();
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      // Cleared cells hold character 0, not a space.
      ASSERT_EQ(ch(c, r), 0) << c << "," << r;
      ASSERT_EQ(attr(c, r), 0x0F) << c << "," << r;
    }
  }
}

TEST_F(Box, PrintWritesCharactersOnly) {
  Print(str("Got Map"), 3, 2);
  const std::string want = "Got Map";
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(ch(3 + i, 2), u8(want[i]));
    EXPECT_EQ(attr(3 + i, 2), 0x07);
  }
  // The cell after the seven letters (3 + 7 = 10) keeps its fill, so the terminator is not
  // written.
  EXPECT_EQ(ch(10, 2), 0x07);
}

TEST_F(Box, PrintOfAnEmptyStringChangesNothing) {
  Print(str(""), 0, 0);
  for (auto b : pc.text.bytes()) ASSERT_EQ(b, 0x07);
}

TEST_F(Box, PrintAfterClearIsBrightOnBlack) {
  ClearDisplay();
  Print(str("ab"), 0, 0);
  EXPECT_EQ(ch(0, 0), 'a');
  EXPECT_EQ(attr(0, 0), 0x0F);
  EXPECT_EQ(ch(1, 0), 'b');
  EXPECT_EQ(attr(1, 0), 0x0F);
}

TEST_F(Box, PrintRunsOnIntoTheNextRow) {
  // Rows follow one another in text memory, so the cell after column 79 of row 4 is column 0 of
  // row 5.
  Print(str("abcd"), 78, 4);
  EXPECT_EQ(ch(78, 4), 'a');
  EXPECT_EQ(ch(79, 4), 'b');
  EXPECT_EQ(ch(0, 5), 'c');
  EXPECT_EQ(ch(1, 5), 'd');
}

}  // namespace
}  // namespace zorban
