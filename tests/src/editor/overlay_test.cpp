/*
 * Checks the editor's drawing by looking at the back buffer. The rectangle test places a few
 * objects and samples single pixels where an outline should or should not be. The cursor test
 * draws the expected sprite itself and compares the whole buffer with what ShowCursor leaves.
 */
#include "src/editor/overlay.h"

#include "sprites/sprite_numbers.h"
#include "src/display/sprite.h"
#include "tests/src/editor/editor_fixture.h"

namespace zorban {
namespace {

class Overlay : public EditorFixture {
 protected:
  u8 pixel(int x, int y) const { return memory->back_buffer[y * 320 + x]; }
};

TEST_F(Overlay, DisplayRectOutlinesEditableObjectsAndTheSelectedOnesRectangles) {
  w.map3.nX = 10;
  w.map3.nY = 5;
  Far<OBJECT> a = add(0, 100, 50);
  // Wider than the 32 pixels a new object gets, so part of this outline can be seen outside the
  // box.
  a->rLimit = {100, 50, 160, 90};
  Far<OBJECT> hidden = add(0, 20, 120);
  hidden->bOk = 0;
  add(0, 200, 100);
  e.lpSelObj = a;
  e.bObjSel = 1;
  DisplayRect(layer_ref(w.map3));
  // Screen positions are world positions less the layer's (10, 5), so the first object's box
  // starts at (90, 45). Its rLimit ends at 160 - 10 = 150, which is exclusive, so the right side
  // is column 149. At (95, 45) both outlines meet, and the box's colour has to win.
  struct Case {
    const char* name;
    int x, y;
    u8 colour;
  };
  // clang-format off
  const Case cases[] = {
    // name                                  x    y    colour
    {"selected box over its rLimit",         95,  45,  9},
    {"selected rLimit beyond the box",       140, 45,  10},
    {"selected rLimit's right side",         149, 60,  10},
    {"selected rInit",                       45,  45,  140},
    {"other box",                            195, 95,  9},
    {"other rInit is not drawn",             145, 95,  0},
    {"object that is not editable",          15,  115, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pixel(c.x, c.y), c.colour);
  }
}

TEST_F(Overlay, ShowCursorDrawsTheDragModesPictureInsideTheClip) {
  struct Case {
    const char* name;
    u8 mode;
    i16 x, y;
    int sprite;  // -1: nothing drawn
  };
  // clang-format off
  const Case cases[] = {
    // name                   mode  x    y    sprite
    {"mode 1",                1,    100, 80,  sprite::CUR1_0x0},
    {"mode 2",                2,    100, 80,  sprite::CUR1_0x0},
    {"mode 3",                3,    100, 80,  sprite::CUR2_0x0},
    {"mode 4",                4,    100, 80,  sprite::CUR2_0x0},
    {"last column drawn",     1,    287, 80,  sprite::CUR1_0x0},
    {"column 288",            1,    288, 80,  -1},
    {"low row drawn",         1,    100, 159, sprite::CUR1_0x0},
    {"row 168",               3,    100, 168, -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memory->back_buffer.fill(0);
    if (c.sprite >= 0) Sprite(c.x, c.y, SpriteRef::of(u16(c.sprite)));
    const BackBuffer expected = memory->back_buffer;
    if (c.sprite >= 0) {
      // A sprite that drew nothing would let a cursor that draws nothing pass as well.
      ASSERT_NE(expected, BackBuffer{});
    }
    // Without this second clearing the expected picture would still be there when ShowCursor runs.
    memory->back_buffer.fill(0);
    e.nEditMode = c.mode;
    e.nEditX = c.x;
    e.nEditY = c.y;
    ShowCursor();
    EXPECT_EQ(memory->back_buffer, expected);
  }
}

}  // namespace
}  // namespace zorban
