/*
 * Checks ChangeType, which puts a new object of another class in the place of an old one in map3's
 * list. The tests set up the old object, change it, and look the replacement up by its position in
 * the list. They cover what is carried over, where the new object starts, how the links and the
 * editor's selection follow, and what happens when memory runs out.
 */
#include "src/editor/retype.h"

#include <cstring>

#include "src/world/leafplat.h"
#include "src/world/player.h"
#include "tests/src/editor/editor_fixture.h"

namespace zorban {
namespace {

using Retype = EditorFixture;

TEST_F(Retype, AnUpAndDownPlatformBecomesALeftAndRightOneAtTheCornerOfItsLimit) {
  Far<OBJECT> old = add(0, 100, 50);
  old->nSpeed = 3;
  old->nPriority = 7;
  old->rLimit = {90, 40, 150, 60};
  old->rInit = {1, 2, 3, 4};
  old->nY = 55;
  old->lmMode = 1;
  ChangeType(old, 1);
  ASSERT_EQ(objects().size(), 1u);
  Far<OBJECT> n = objects()[0];
  const OBJECT& o = *n;
  EXPECT_EQ(o.Mptr_OBJECT, table_ref(w.TableAddr_LEAFPLAT2));
  // The start is the limit's left and top, 90 and 40, not the old place at 100 and 55.
  EXPECT_EQ(o.nX, 90);
  EXPECT_EQ(o.nY, 40);
  EXPECT_EQ(o.lmMode, 0);
  EXPECT_EQ(o.nSpeed, 3);
  EXPECT_EQ(o.nPriority, 7);
  EXPECT_EQ(o.rLimit, (RECT{90, 40, 150, 60}));
  EXPECT_EQ(o.rInit, (RECT{1, 2, 3, 4}));
  // One Update adds nSpeed to nX, 90 + 3 = 93, and leaves nY alone.
  call(o.Mptr_OBJECT->Update, n);
  EXPECT_EQ(n->nX, 93);
  EXPECT_EQ(n->nY, 40);
  // Released before the new one is made, the newest object's block is the new one's: no hole.
  EXPECT_EQ(n.off, old.off);
  EXPECT_EQ(arena_blocks().size(), 2u);
}

TEST_F(Retype, TheObjectKeepsItsPlaceInTheListAndTheSelection) {
  Far<OBJECT> a = add(0, 0, 0);
  Far<OBJECT> b = add(0, 100, 0);
  Far<OBJECT> c = add(0, 200, 0);
  struct Case {
    const char* name;
    Far<OBJECT> old;
    std::size_t place;
  };
  // The newest object heads the list, so c is first. The cases share one list, which must stay
  // linked after each change.
  const Case cases[] = {{"first", c, 0}, {"middle", b, 1}, {"last", a, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    e.lpSelObj = k.old;
    e.bObjSel = 1;
    ChangeType(k.old, 1);
    Far<OBJECT> n = objects()[k.place];
    EXPECT_EQ(n->Mptr_OBJECT, table_ref(w.TableAddr_LEAFPLAT2));
    EXPECT_EQ(e.lpSelObj, n);
    EXPECT_EQ(objects().size(), 3u);
    expect_linked();
  }
  EXPECT_TRUE(objects()[2]->lpNext.null());
}

TEST_F(Retype, AnObjectThatIsNotSelectedLeavesTheSelectionAlone) {
  Far<OBJECT> a = add(0, 0, 0);
  Far<OBJECT> b = add(0, 100, 0);
  e.lpSelObj = a;
  e.bObjSel = 1;
  ChangeType(b, 1);
  EXPECT_EQ(e.lpSelObj, a);
}

TEST_F(Retype, ThePlayerBecomesAPlatformThatDrawsNothing) {
  Far<OBJECT> p = player_construct({}, 60, 120);
  object_add(p, list_head(w.map3), 1);
  p->rLimit = {50, 100, 90, 160};
  ChangeType(p, 0);
  Far<OBJECT> n = objects()[0];
  EXPECT_EQ(n->Mptr_OBJECT, table_ref(w.TableAddr_LEAFPLAT));
  EXPECT_TRUE(n->lpFrame.null());
  EXPECT_EQ(n->nX, 50);
  EXPECT_EQ(n->nY, 100);
  memory->back_buffer.fill(0);
  call(n->Mptr_OBJECT->Display, n, u16(0), u16(0));
  // With a null frame, Display leaves all 65536 cleared bytes at 0.
  EXPECT_EQ(std::count(memory->back_buffer.begin(), memory->back_buffer.end(), 0), 65536);
}

TEST_F(Retype, WithNoRoomForTheNewObjectNothingChanges) {
  Far<OBJECT> a = add(0, 0, 0);
  while (zorban::malloc(sizeof(OBJECT))) {
  }
  // Copied after the arena is drained, so a difference could only come from ChangeType.
  const DataSegment before = memory->ds;
  ChangeType(a, 1);
  EXPECT_EQ(std::memcmp(&before, &memory->ds, sizeof before), 0);
}

}  // namespace
}  // namespace zorban
