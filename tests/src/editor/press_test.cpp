/*
 * Checks how presses, drags and releases of the left button change the object list, the selection
 * and the drag mode. Events go straight to the mouse routine, and held keys are set as flags
 * beforehand: Left Shift makes a press create an object, Backspace makes it delete one. A press
 * picks the object and the drag mode, motion with the button down applies that mode, and the
 * release returns it to 1.
 */
#include "src/editor/press.h"

#include "src/world/player.h"
#include "tests/src/editor/editor_fixture.h"

namespace zorban {
namespace {

using Press = EditorFixture;

TEST_F(Press, OnEmptySpaceClearsTheSelection) {
  Far<OBJECT> a = add(0, 100, 50);
  click(110, 60);
  ASSERT_EQ(e.bObjSel, 1);
  EXPECT_EQ(e.lpSelObj, a);
  click(10, 10);
  EXPECT_EQ(e.bObjSel, 0);
  EXPECT_TRUE(e.lpSelObj.null());
}

TEST_F(Press, LeftShiftOnEmptySpaceCreatesAnUnselectedObjectAtTheWorldPosition) {
  w.map3.nX = 10;
  w.map3.nY = 32;
  e.nType = 1;
  hold(kLeftShift, true);
  click(100, 50);
  ASSERT_EQ(objects().size(), 1u);
  const OBJECT& o = *objects()[0];
  EXPECT_EQ(o.Mptr_OBJECT, table_ref(w.TableAddr_LEAFPLAT2));
  EXPECT_EQ(o.nX, 110);
  EXPECT_EQ(o.nY, 82);
  // The click at (100, 50) plus the layer's (10, 32) gives (110, 82). From there rLimit spans 32
  // by 32 pixels, while rInit spans 20 by 20 and starts 50 pixels to the left.
  EXPECT_EQ(o.rLimit, (RECT{110, 82, 142, 114}));
  EXPECT_EQ(o.rInit, (RECT{60, 82, 80, 102}));
  EXPECT_EQ(o.nPriority, 1);
  EXPECT_EQ(e.bObjSel, 0);
  expect_linked();
}

TEST_F(Press, LeftShiftOnAnObjectSelectsItAndCreatesAnotherThere) {
  Far<OBJECT> a = add(0, 100, 50);
  hold(kLeftShift, true);
  click(110, 60);
  EXPECT_EQ(e.bObjSel, 1);
  EXPECT_EQ(e.lpSelObj, a);
  // The new object goes to the front of the list, so the old one moves to index 1 but stays the
  // selected one.
  ASSERT_EQ(objects().size(), 2u);
  EXPECT_EQ(objects()[1], a);
  EXPECT_EQ(objects()[0]->nX, 110);
  EXPECT_EQ(objects()[0]->nY, 60);
  EXPECT_EQ(objects()[0]->Mptr_OBJECT, table_ref(w.TableAddr_LEAFPLAT));
}

TEST_F(Press, BackspaceOnAnObjectDeletesItAndLeavesNothingSelected) {
  Far<OBJECT> a = add(0, 0, 0);
  add(0, 100, 0);
  Far<OBJECT> c = add(0, 200, 0);
  struct Case {
    const char* name;
    i16 x;
    std::vector<Far<OBJECT>> left;
  };
  // Each object is added at the front, so the list starts as c, the middle one, a. The rows delete
  // from what the previous row left.
  const Case cases[] = {
      {"the middle one", 110, {c, a}},
      {"the last one", 10, {c}},
      {"the only one", 210, {}},
  };
  hold(kBackspace, true);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    click(k.x, 10);
    EXPECT_EQ(objects(), k.left);
    EXPECT_EQ(e.bObjSel, 0);
    EXPECT_TRUE(e.lpSelObj.null());
    expect_linked();
  }
  // A single block means that the released objects have merged back into one free piece.
  EXPECT_EQ(arena_blocks().size(), 1u);
}

TEST_F(Press, BackspaceOnEmptySpaceOnlyClearsTheSelection) {
  Far<OBJECT> a = add(0, 100, 50);
  click(110, 60);
  hold(kBackspace, true);
  click(10, 10);
  EXPECT_EQ(objects(), std::vector<Far<OBJECT>>{a});
  EXPECT_EQ(e.bObjSel, 0);
}

TEST_F(Press, InsideTheSelectedObjectsInitKeepsItEvenOverAnotherBox) {
  Far<OBJECT> a = add(0, 100, 50);  // rInit (50, 50, 70, 70)
  add(0, 40, 40);                   // its box covers a's rInit
  click(110, 60);
  ASSERT_EQ(e.lpSelObj, a);
  struct Case {
    const char* name;
    i16 x, y;
    u8 mode;
  };
  // Both edges, 50 and 70, belong to rInit. For the sizing corner both coordinates must be far
  // enough in: 66 is, but an x of 62 is not, so (62, 66) still moves the rectangle.
  const Case cases[] = {
      {"inside", 60, 60, 2},
      {"top-left edge", 50, 50, 2},
      {"corner", 66, 66, 3},
      {"corner's edge is inside", 62, 66, 2},
      {"bottom-right edge", 70, 70, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    hold(kLeftShift, true);  // the press ends before any creation
    press(k.x, k.y);
    EXPECT_EQ(e.nEditMode, k.mode);
    EXPECT_EQ(e.lpSelObj, a);
    EXPECT_EQ(objects().size(), 2u);
    release();
    EXPECT_EQ(e.nEditMode, 1);
  }
}

TEST_F(Press, DragModesChangeTheirRectangles) {
  // Expected values are the start values plus the drag. In mode 3 the move by (10, -5) takes the
  // lower right corner from (70, 70) to (80, 65). The floors keep a rectangle 2 pixels wide and
  // high, so rInit shrinks to (52, 52) at the least and the right side of rLimit to 102.
  struct Case {
    const char* name;
    i16 x, y;  // the press, on an object at (100, 50)
    i16 to_x, to_y;
    u8 mode;
    u16 nX, nY;
    RECT rLimit, rInit;
  };
  // clang-format off
  const Case cases[] = {
    // name                      press     to          mode nX   nY  rLimit                rInit
    {"mode 1 moves all",         110, 60,  115, 63,    1,   105, 53, {105, 53, 137, 85},   {55, 53, 75, 73}},
    {"mode 2 moves rInit",       60,  60,  50,  70,    2,   100, 50, {100, 50, 132, 82},   {40, 60, 60, 80}},
    {"mode 3 sizes rInit",       68,  68,  78,  63,    3,   100, 50, {100, 50, 132, 82},   {50, 50, 80, 65}},
    {"mode 3 floor",             68,  68,  0,   0,     3,   100, 50, {100, 50, 132, 82},   {50, 50, 52, 52}},
    {"mode 4 grows rLimit",      130, 80,  140, 90,    4,   100, 50, {100, 50, 142, 92},   {50, 50, 70, 70}},
    {"mode 4 floor",             130, 80,  20,  90,    4,   100, 50, {100, 50, 102, 92},   {50, 50, 70, 70}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    memory->ds.runtime = RuntimeData{};
    init_mem();
    // Setting up the arena anew gives up the previous row's objects, so the list must not go on
    // pointing at them.
    w.map3.obFirst.lpNext = {};
    e = EditorData{};
    // Has to follow the reset above, because presses do nothing while no layer is named.
    e.lpSelMap = layer_ref(w.map3);
    Far<OBJECT> a = add(0, 100, 50);
    bool on_init = k.x < 100;
    // An rInit can be grabbed only on the selected object, so those rows select it with a click
    // first.
    if (on_init) click(110, 60);
    press(k.x, k.y);
    ASSERT_EQ(e.lpSelObj, a);
    EXPECT_EQ(e.nEditMode, k.mode);
    move_to(k.to_x, k.to_y, 1);
    EXPECT_EQ(a->nX, k.nX);
    EXPECT_EQ(a->nY, k.nY);
    EXPECT_EQ(a->rLimit, k.rLimit);
    EXPECT_EQ(a->rInit, k.rInit);
    release();
    EXPECT_EQ(e.nEditMode, 1);
  }
}

TEST_F(Press, MotionWithoutTheLeftButtonDragsNothing) {
  Far<OBJECT> a = add(0, 100, 50);
  click(110, 60);
  // Button value 2 is the right button; the object is selected, yet it must stay where it is.
  move_to(150, 90, 2);
  EXPECT_EQ(a->nX, 100);
  EXPECT_EQ(a->nY, 50);
}

TEST_F(Press, ObjectsThatAreNotEditableAreNotHit) {
  Far<OBJECT> a = add(0, 100, 50);
  a->bOk = 0;
  click(110, 60);
  EXPECT_EQ(e.bObjSel, 0);
}

TEST_F(Press, TheFirstObjectOfTheListWinsWhereBoxesOverlap) {
  add(0, 100, 50);
  Far<OBJECT> b = add(0, 105, 55);
  click(110, 60);
  EXPECT_EQ(e.lpSelObj, b);
}

TEST_F(Press, ThePlayerIsSelectedMovedAndDeletedLikeAPlatform) {
  Far<OBJECT> p = player_construct({}, 60, 120);
  object_add(p, list_head(w.map3), 1);
  // The button stays down until the release below, so the move by (10, -5) drags the player from
  // (60, 120) to (70, 115). The later click at (75, 120) hits it at its new place.
  press(70, 130);
  EXPECT_EQ(e.lpSelObj, p);
  move_to(80, 125, 1);
  EXPECT_EQ(p->nX, 70);
  EXPECT_EQ(p->nY, 115);
  release();
  hold(kBackspace, true);
  click(75, 120);
  EXPECT_TRUE(objects().empty());
}

TEST_F(Press, NothingHappensBeforeTheEditorNamesTheLayer) {
  add(0, 100, 50);
  e.lpSelMap = {};
  // With the key held, a press that got through would show up either as a selection or as a second
  // object.
  hold(kLeftShift, true);
  click(110, 60);
  EXPECT_EQ(e.bObjSel, 0);
  EXPECT_EQ(objects().size(), 1u);
}

}  // namespace
}  // namespace zorban
