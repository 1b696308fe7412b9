/*
 * Tests the two moving platforms, one along y and one along x, by calling their update functions
 * directly and checking the position, state and pause timer after given numbers of updates. The
 * states run 0, 3, 1, 2 and back to 0: move to the far limit, pause, move back, pause.
 * Construction, redefinition and creation by type number are checked as well.
 */
#include "src/world/leafplat.h"

#include "sprites/sprite_numbers.h"
#include "src/world/createob.h"
#include "src/world/leaf2pla.h"
#include "tests/src/world/world_fixture.h"

namespace zorban {
namespace {

class Leafplat : public WorldTest {};

struct Checkpoint {
  int updates;
  u16 position;
  u16 lmMode;
  i16 nTime;
};

// The update counts are totals since the start, not steps between checkpoints, so they must be in
// rising order. The member pointer selects the coordinate that the platform moves along.
void run_to(Far<OBJECT> o, void (*update)(Far<OBJECT>), u16 OBJECT::*axis,
            std::initializer_list<Checkpoint> checkpoints) {
  int done = 0;
  for (const Checkpoint& c : checkpoints) {
    for (; done < c.updates; ++done) update(o);
    SCOPED_TRACE(testing::Message() << "after " << c.updates << " updates");
    EXPECT_EQ((*o).*axis, c.position);
    EXPECT_EQ(o->lmMode, c.lmMode);
    EXPECT_EQ(s16(o->nTime), c.nTime);
  }
}

TEST_F(Leafplat, ConstructedWithTheStandardValues) {
  Far<OBJECT> o = leafplat_construct({}, 200, 120);
  ASSERT_FALSE(o.null());
  EXPECT_EQ(o->Mptr_OBJECT, table_ref(world().TableAddr_LEAFPLAT));
  // Both rectangles derive from the position: the limit reaches 32 further in x and y, and rInit
  // spans x - 50 to x - 30 and y to y + 20.
  EXPECT_EQ(o->rLimit, (RECT{200, 120, 232, 152}));
  EXPECT_EQ(o->rInit, (RECT{150, 120, 170, 140}));
  EXPECT_EQ(o->nSpeed, 1);
  EXPECT_EQ(o->bOk, 1);
  EXPECT_EQ(o->lpFrame, SpriteRef::of(sprite::LEAF_0x0));
  EXPECT_EQ(o->nPriority, 0);
}

TEST_F(Leafplat, CycleOf68UpdatesAtSpeed1) {
  Far<OBJECT> o = leafplat_construct({}, 200, 120);
  // The 68 updates are 32 out, 2 of pause, 32 back and 2 of pause. The update that reaches a limit
  // also sets the timer to 2, and the one that brings it to 0 changes the state.
  run_to(o, leafplat_update, &OBJECT::nY,
         {{1, 121, 0, 0},
          {31, 151, 0, 0},
          {32, 152, 3, 2},
          {33, 152, 3, 1},
          {34, 152, 1, 0},
          {35, 151, 1, 0},
          {65, 121, 1, 0},
          {66, 120, 2, 2},
          {67, 120, 2, 1},
          {68, 120, 0, 0},
          {69, 121, 0, 0},
          {136, 120, 0, 0}});
  EXPECT_EQ(o->nX, 200);
}

TEST_F(Leafplat, Speed2PausesOneUpdate) {
  Far<OBJECT> o = leafplat_construct({}, 200, 120);
  o->nSpeed = 2;
  // The timer falls by the speed, so at speed 2 it goes from 2 to 0 in a single update.
  run_to(o, leafplat_update, &OBJECT::nY,
         {{15, 150, 0, 0}, {16, 152, 3, 2}, {17, 152, 1, 0}, {33, 120, 2, 2}, {34, 120, 0, 0}});
}

TEST_F(Leafplat, Speed3OvershootsByOne) {
  Far<OBJECT> o = leafplat_construct({}, 200, 120);
  o->nSpeed = 3;
  // Eleven steps of 3 lead from 120 to 153, past the limit of 152, and the position is not pulled
  // back. The timer goes from 2 to -1, so a pause has to end at zero or below, not just at zero.
  run_to(o, leafplat_update, &OBJECT::nY,
         {{10, 150, 0, 0}, {11, 153, 3, 2}, {12, 153, 1, -1}, {23, 120, 2, 2}, {24, 120, 0, -1}});
}

TEST_F(Leafplat, UnknownStateDoesNothing) {
  Far<OBJECT> o = leafplat_construct({}, 200, 120);
  o->lmMode = 4;
  leafplat_update(o);
  EXPECT_EQ(o->nY, 120);
  EXPECT_EQ(o->lmMode, 4);
}

TEST_F(Leafplat, Leafplat2MovesAlongX) {
  Far<OBJECT> o = leafplat2_construct({}, 200, 120);
  ASSERT_FALSE(o.null());
  EXPECT_EQ(o->Mptr_OBJECT, table_ref(world().TableAddr_LEAFPLAT2));
  run_to(o, leafplat2_update, &OBJECT::nX,
         {{32, 232, 3, 2}, {34, 232, 1, 0}, {66, 200, 2, 2}, {68, 200, 0, 0}});
  EXPECT_EQ(o->nY, 120);
}

TEST_F(Leafplat, CreateObjectByType) {
  EXPECT_EQ(CreateObject(0, 5, 6)->Mptr_OBJECT, table_ref(world().TableAddr_LEAFPLAT));
  Far<OBJECT> o = CreateObject(1, 5, 6);
  EXPECT_EQ(o->Mptr_OBJECT, table_ref(world().TableAddr_LEAFPLAT2));
  EXPECT_EQ(o->nX, 5);
  EXPECT_EQ(o->nY, 6);
  std::vector<ArenaBlock> before = arena_blocks();
  // An unknown type must return null without having allocated a record.
  EXPECT_TRUE(CreateObject(2, 5, 6).null());
  EXPECT_EQ(arena_blocks(), before);
}

TEST_F(Leafplat, StandardValuesWrap) {
  Far<OBJECT> o = leafplat_construct({}, 10, 65530);
  // Coordinates are 16-bit words: 65530 + 32 wraps to 26, and 10 - 50 wraps to 65496.
  EXPECT_EQ(o->rLimit, (RECT{10, 65530, 42, 26}));
  EXPECT_EQ(o->rInit, (RECT{65496, 65530, 65516, 14}));
}

TEST_F(Leafplat, DefineSetsRangeAndRestarts) {
  Far<OBJECT> o = leafplat_construct({}, 200, 120);
  o->lmMode = 3;
  leafplat_define(o, 7, 20, 90, 4);
  EXPECT_EQ(o->nX, 7);
  EXPECT_EQ(o->nY, 20);
  // Only top and bottom follow the new range. Left and right keep the constructor's 200 and 232,
  // although x is now 7.
  EXPECT_EQ(o->rLimit, (RECT{200, 20, 232, 90}));
  EXPECT_EQ(o->nSpeed, 4);
  EXPECT_EQ(o->lmMode, 0);
}

}  // namespace
}  // namespace zorban
