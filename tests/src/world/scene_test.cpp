/*
 * Checks that BuildScene sets up the four maps and links the player, then the leaf platform, into
 * map3's object list through lpNext, and that a full arena leaves that list empty while map3 still
 * gets its size.
 */
#include "src/world/scene.h"

#include "src/world/mapo.h"
#include "tests/src/world/world_fixture.h"

namespace zorban {
namespace {

class Scene : public WorldTest {};

TEST_F(Scene, PlayerFirstThenTheLeafPlatform) {
  BuildScene();
  const MAP& m3 = world().map3;
  Far<OBJECT> first = follow(m3.obFirst.lpNext);
  ASSERT_EQ(first->Mptr_OBJECT, table_ref(world().TableAddr_PLAYER));
  EXPECT_EQ(first->nX, 60);
  Far<OBJECT> second = follow(first->lpNext);
  ASSERT_EQ(second->Mptr_OBJECT, table_ref(world().TableAddr_LEAFPLAT));
  EXPECT_EQ(second->nX, 200);
  EXPECT_TRUE(second->lpNext.null());
  EXPECT_EQ(first->nPriority, 0) << "z is not stored";
  for (const MAP* m : {&world().map1, &world().map2, &world().map3, &world().map4}) {
    EXPECT_EQ(m->nMaxX, 10);
    EXPECT_EQ(m->nMaxY, 11);
    EXPECT_EQ(m->nX, 0);
  }
  EXPECT_EQ(world().map1.lpMap.off, near_in(&memory->ds, memory->ds.assets._MAP1.data()).off);
  EXPECT_EQ(world().map4.lpMap.off, near_in(&memory->ds, memory->ds.assets._MAP4.data()).off);
}

TEST_F(Scene, AFullArenaLinksNothing) {
  // Has to come before BuildScene, so that its objects find no memory left.
  exhaust_arena();
  BuildScene();
  EXPECT_TRUE(world().map3.obFirst.lpNext.null());
  EXPECT_EQ(world().map3.nMaxX, 10);
}

}  // namespace
}  // namespace zorban
