/*
 * Runs the hero as a three-state machine driven by two keys. Standing polls the keys and
 * start_walk enters a walking state; walk_step then moves him on each update until his key is up.
 * Movement goes to both his world position and the shared mapx, while the animation fields set
 * here are what object_display later draws.
 */
#include "src/world/player.h"

#include "pc/scan_codes.h"
#include "src/assets/assets_data.h"
#include "src/base/binding.h"
#include "src/base/frame_data.h"
#include "src/base/keys.h"
#include "src/world/createob.h"
#include "src/world/world_data.h"

namespace zorban {

namespace {

constexpr u16 kWalkStep = 2;
// The player's position is this point of its animation frame.
constexpr u16 kAnchorX = 28;
constexpr u16 kAnchorY = 36;
constexpr u16 kLimitSize = 32;

Near<ANIMATION> walk() {
  return near_of(&assets_data().ZorWalkLeft);
}
Near<ANIMATION> wait() {
  return near_of(&assets_data().ZorWait);
}

// Walking right shows the walk-left frames mirrored.
void walk_step(OBJECT& o, i16 dx, u8 key, u16 facing) {
  o.nX = u16(o.nX + dx);
  // mapx moves by the same amount as nX, so the difference between them, his place on the screen,
  // does not change.
  frame_data().mapx = u16(frame_data().mapx + dx);
  ++o.nFrame;
  o.pAnim = walk();
  // The key is tested after the move, so the update that finds it released still goes 2 pixels,
  // then resets to the first waiting frame.
  if (!test_key(key)) {
    o.lmMode = kPlayerStand;
    o.nFrame = 0;
    o.pAnim = wait();
  }
  o.nReflect = facing;
}

// Sets only the state and picture; the first movement comes with the next update.
void start_walk(OBJECT& o, u16 state, u16 facing) {
  o.nReflect = facing;
  o.pAnim = walk();
  o.lmMode = state;
  o.nFrame = 0;
}

}  // namespace

Far<OBJECT> player_construct(Far<OBJECT>, u16 x, u16 y) {
  Far<OBJECT> self = object_construct({});
  if (self.null()) return self;
  player_init(self);
  StandardVals(self, x, y);
  OBJECT& o = *self;
  // These follow StandardVals so that its values cannot replace them. object_display subtracts the
  // offsets, which puts nX, nY at point (28, 36) of the picture.
  o.nXoff = kAnchorX;
  o.nYoff = kAnchorY;
  o.pType = near_of(&assets_data().Zorban);
  o.lmMode = kPlayerStand;
  o.nReflect = 1;
  o.nFrame = 0;
  return self;
}

void player_init(Far<OBJECT> self) {
  init_object_record(self, world_data().TableAddr_PLAYER);
}

void player_update(Far<OBJECT> self) {
  OBJECT& o = *self;
  switch (o.lmMode) {
    case kPlayerWalkLeft:
      walk_step(o, -i16(kWalkStep), pc::scan::kO, 0);
      break;
    case kPlayerWalkRight:
      walk_step(o, kWalkStep, pc::scan::kP, 1);
      break;
    case kPlayerStand:
      ++o.nFrame;
      o.pAnim = wait();
      // P is tested last, so it wins when both are held.
      if (test_key(pc::scan::kO)) start_walk(o, kPlayerWalkLeft, 0);
      if (test_key(pc::scan::kP)) start_walk(o, kPlayerWalkRight, 1);
      break;
    default:
      break;
  }
  // Rebuilt from the position on every update, replacing the bounds player_define wrote: nX 60
  // gives 60 to 92.
  o.rLimit = {o.nX, o.nY, u16(o.nX + kLimitSize), u16(o.nY + kLimitSize)};
}

void player_define(Far<OBJECT> self, u16 nStX, u16 nMinY, u16 nMaxY, u16 nSpd) {
  OBJECT& o = *self;
  o.nX = nStX;
  o.nY = nMinY;
  o.rLimit.nTop = nMinY;
  o.rLimit.nBottom = nMaxY;
  o.bOk = 1;
  o.nSpeed = nSpd;
}

}  // namespace zorban
