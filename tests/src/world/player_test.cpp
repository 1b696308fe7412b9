/*
 * Checks the player object after construction, player_define and player_update: its state, place,
 * animation and box. The keys reach it through the frame's key table, which hold() sets before an
 * update. A state change shows in lmMode, nFrame and pAnim at the end of the update that saw the
 * key, while the first movement of a new walk comes one update later. The map offset mapx lives in
 * the frame, not in the object, and moves along with the walk.
 */
#include "src/world/player.h"

#include "pc/scan_codes.h"
#include "tests/src/world/world_fixture.h"

namespace zorban {
namespace {

class Player : public WorldTest {
 protected:
  // Member initialisers run after the WorldTest constructor, so init_mem has prepared the arena by
  // the time the player is built.
  Far<OBJECT> p = player_construct({}, 60, 120);

  void hold(u8 scan_code, bool down) { frame().key_table[scan_code] = down ? 1 : 0; }
  Near<ANIMATION> walk() { return near_in(&memory->ds, &memory->ds.assets.ZorWalkLeft); }
  Near<ANIMATION> wait() { return near_in(&memory->ds, &memory->ds.assets.ZorWait); }
};

TEST_F(Player, ConstructedStandingFacingRight) {
  ASSERT_FALSE(p.null());
  EXPECT_EQ(p->Mptr_OBJECT, table_ref(world().TableAddr_PLAYER));
  EXPECT_EQ(p->lmMode, kPlayerStand);
  EXPECT_EQ(p->nReflect, 1);
  EXPECT_EQ(p->nXoff, 28);
  EXPECT_EQ(p->nYoff, 36);
  EXPECT_EQ(p->pType, near_in(&memory->ds, &memory->ds.assets.Zorban));
  EXPECT_FALSE(p->pAnim);
  EXPECT_EQ(p->bOk, 1);
}

TEST_F(Player, StatesAndKeys) {
  struct Step {
    bool o, p;
    // 0 walks left, 1 walks right and 2 stands.
    u16 lmMode;
    u16 nX;
    // Changes by the same 2 as nX but wraps as an unsigned 16-bit value: one step left from 0
    // gives 65534.
    u16 mapx;
    u16 nFrame;
    u16 nReflect;
    bool walking;  // pAnim is the walk, else the wait
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"O starts the walk on the next update, then moves",
       {{true, false, 0, 60, 0, 0, 0, true}, {true, false, 0, 58, 65534, 1, 0, true}}},
      {"releasing O still moves, then stands",
       {{true, false, 0, 60, 0, 0, 0, true},
        {true, false, 0, 58, 65534, 1, 0, true},
        {false, false, 2, 56, 65532, 0, 0, false},
        {false, false, 2, 56, 65532, 1, 0, false}}},
      {"P walks right mirrored",
       {{false, true, 1, 60, 0, 0, 1, true},
        {false, true, 1, 62, 2, 1, 1, true},
        {false, true, 1, 64, 4, 2, 1, true}}},
      {"both keys standing: P wins", {{true, true, 1, 60, 0, 0, 1, true}}},
      {"walking left only looks at O",
       {{true, false, 0, 60, 0, 0, 0, true},
        {true, true, 0, 58, 65534, 1, 0, true},
        {false, true, 2, 56, 65532, 0, 0, false},
        {false, true, 1, 56, 65532, 0, 1, true}}},
      {"standing counts frames", {{false, false, 2, 60, 0, 1, 1, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame outlives a case, so the offset has to be reset; the new hero brings its own state
    // and position.
    frame().mapx = 0;
    Far<OBJECT> hero = player_construct({}, 60, 120);
    int n = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE(testing::Message() << "update " << ++n);
      hold(pc::scan::kO, s.o);
      hold(pc::scan::kP, s.p);
      player_update(hero);
      EXPECT_EQ(hero->lmMode, s.lmMode);
      EXPECT_EQ(hero->nX, s.nX);
      EXPECT_EQ(frame().mapx, s.mapx);
      EXPECT_EQ(hero->nFrame, s.nFrame);
      EXPECT_EQ(hero->nReflect, s.nReflect);
      EXPECT_EQ(hero->pAnim, s.walking ? walk() : wait());
      EXPECT_EQ(hero->rLimit, (RECT{hero->nX, 120, u16(hero->nX + 32), 152}));
      EXPECT_EQ(hero->nY, 120);
    }
  }
}

TEST_F(Player, StandingForAThousandUpdates) {
  for (int i = 0; i < 1000; ++i) player_update(p);
  EXPECT_EQ(p->nFrame, 1000);
  EXPECT_EQ(p->lmMode, kPlayerStand);
}

TEST_F(Player, UnknownStateOnlyRewritesTheBox) {
  p->lmMode = 7;
  // Setting nX leaves the box behind until the update rebuilds it, from 300 to 300 + 32 = 332.
  p->nX = 300;
  player_update(p);
  EXPECT_EQ(p->nFrame, 0);
  EXPECT_EQ(p->rLimit, (RECT{300, 120, 332, 152}));
}

TEST_F(Player, DefineKeepsTheState) {
  player_define(p, 5, 10, 50, 3);
  EXPECT_EQ(p->nX, 5);
  EXPECT_EQ(p->nY, 10);
  // Top and bottom come from the call, 10 and 50; left and right stay 60 and 92 from construction
  // although nX is now 5.
  EXPECT_EQ(p->rLimit, (RECT{60, 10, 92, 50}));
  EXPECT_EQ(p->nSpeed, 3);
  EXPECT_EQ(p->lmMode, kPlayerStand);
}

}  // namespace
}  // namespace zorban
