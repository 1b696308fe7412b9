/*
 * Tests the linked list of world objects and the lifetime of their records in the arena. Objects
 * are added behind a head record embedded in the layer, and the order is read back through the
 * forward links while the back links are checked. The remaining tests cover initialisation,
 * clipping, reuse of a freed record and construction in a full arena.
 */
#include "src/world/object.h"

#include <vector>

#include "src/world/createob.h"
#include "src/world/leaf2pla.h"
#include "src/world/leafplat.h"
#include "src/world/mapo.h"
#include "src/world/player.h"
#include "tests/src/world/world_fixture.h"

namespace zorban {
namespace {

class Objects : public WorldTest {
 protected:
  Far<OBJECT> head() { return list_head(world().map3); }

  Far<OBJECT> make(u16 priority) {
    Far<OBJECT> o = object_construct({});
    object_init(o);
    o->nPriority = priority;
    // The x coordinate serves as a name tag here, numbering the objects in the order they were
    // made.
    o->nX = u16(order_tag++);
    return o;
  }

  // The list as the tags of its objects, checking the back links on the way.
  std::vector<u16> tags() {
    std::vector<u16> out;
    Far<OBJECT> prev = head();
    // The end of the list is recognised by a zero offset alone, whatever the segment holds.
    for (Far<OBJECT> n = follow(head()->lpNext); n.off != 0; n = follow(n->lpNext)) {
      EXPECT_EQ(n->lpPrev, prev) << "back link of object " << n->nX;
      out.push_back(n->nX);
      prev = n;
    }
    return out;
  }

  u16 order_tag = 1;
};

TEST_F(Objects, ConstructGivesAZeroRecordAndInitSetsTheTable) {
  Far<OBJECT> o = object_construct({});
  ASSERT_FALSE(o.null());
  EXPECT_EQ(o.seg, kDataSegment);
  // A stale link is planted first, to show that initialisation clears the record and does not just
  // set the table.
  o->lpNext = {5, kDataSegment};
  object_init(o);
  EXPECT_EQ(o->Mptr_OBJECT, table_ref(world().TableAddr_OBJECT));
  EXPECT_TRUE(o->lpNext.null());
  EXPECT_EQ(o->nX, 0);
  EXPECT_EQ(o->bOk, 0);
}

TEST_F(Objects, AddingToAnEmptyListMakesTheOnlyObject) {
  Far<OBJECT> a = make(5);
  object_add(a, head(), 5);
  EXPECT_EQ(head()->lpNext, a);
  EXPECT_EQ(a->lpPrev, head());
  EXPECT_TRUE(a->lpNext.null());
}

TEST_F(Objects, InsertionOrder) {
  struct Case {
    const char* name;
    u16 head_priority;
    std::vector<std::pair<u16, u16>> adds;  // object priority, z
    std::vector<u16> expected;              // tags in list order
  };
  // A new object goes right behind the first node, head included, whose priority is at most z, or
  // behind the last node if there is none. Its own priority plays no part in its place. In the
  // third case z 5 passes priorities 7 and 9 and stops at 4, so tag 4 follows tag 2.
  const Case cases[] = {
      {"z 2 then z 1: the later first", 0, {{0, 2}, {0, 1}}, {2, 1}},
      {"any z goes first behind a head of priority 0", 0, {{1, 1}, {9, 9}, {3, 0}}, {3, 2, 1}},
      {"a head above z walks to an object of priority at most z",
       7,
       {{9, 0}, {4, 0}, {8, 0}, {2, 5}},
       {1, 2, 4, 3}},
      {"equal priority stops at the first equal node", 7, {{5, 0}, {5, 0}, {0, 5}}, {1, 3, 2}},
      {"no node low enough: inserted after the last", 7, {{9, 0}, {8, 0}, {0, 1}}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting the head drops the previous case's list, and the tags start at 1 again to match
    // the expected values.
    world().map3.obFirst = {};
    world().map3.obFirst.nPriority = c.head_priority;
    order_tag = 1;
    for (auto [priority, z] : c.adds) object_add(make(priority), head(), z);
    EXPECT_EQ(tags(), c.expected);
  }
}

TEST_F(Objects, DisplayLeftOfTheScrollPositionIsClipped) {
  Far<OBJECT> p = player_construct({}, 10, 120);
  player_update(p);
  // The player is at x 10 and the scroll at 100, which puts it at -90 on the screen.
  object_display(p, 100, 32);
  for (u8 b : buffer()) ASSERT_EQ(b, 0);
}

TEST_F(Objects, DestroyReturnsTheRecord) {
  Far<OBJECT> first = object_construct({});
  object_destroy(first);
  // Getting the same address again shows that the first record went back to the arena.
  EXPECT_EQ(object_construct({}), first);
}

TEST_F(Objects, AFullArenaBuildsNothing) {
  exhaust_arena();
  std::vector<ArenaBlock> full = arena_blocks();
  EXPECT_TRUE(object_construct({}).null());
  EXPECT_TRUE(leafplat_construct({}, 1, 2).null());
  EXPECT_TRUE(leafplat2_construct({}, 1, 2).null());
  EXPECT_TRUE(player_construct({}, 1, 2).null());
  EXPECT_TRUE(CreateObject(kTypeLeafplat, 1, 2).null());
  EXPECT_TRUE(CreateObject(kTypeLeafplat2, 1, 2).null());
  EXPECT_EQ(arena_blocks(), full);
}

}  // namespace
}  // namespace zorban
