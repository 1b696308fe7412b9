/*
 * Builds, moves and draws a platform that goes back and forth between two bounds.
 * construct_platform takes a record, runs the class's init and then fills in the values; define
 * sets the bounds and speed that update later reads. Each update passes one coordinate to
 * leaf_step, which keeps its state in lmMode and its countdown in nTime.
 */
#include "src/world/leafplat.h"

#include "sprites/sprite_numbers.h"
#include "src/base/binding.h"
#include "src/display/sprite.h"
#include "src/world/createob.h"
#include "src/world/world_data.h"

namespace zorban {

Far<OBJECT> construct_platform(void (*init)(Far<OBJECT>), u16 x, u16 y) {
  Far<OBJECT> self = object_construct({});
  if (self.null()) return self;
  init(self);
  self->lpFrame = SpriteRef::of(sprite::LEAF_0x0);
  StandardVals(self, x, y);
  return self;
}

Far<OBJECT> leafplat_construct(Far<OBJECT>, u16 x, u16 y) {
  return construct_platform(leafplat_init, x, y);
}

void leafplat_init(Far<OBJECT> self) {
  init_object_record(self, world_data().TableAddr_LEAFPLAT);
}

// The bound is tested after the move, so a speed that does not divide the range overshoots it.
void leaf_step(OBJECT& o, u16& position, u16 low, u16 high) {
  switch (o.lmMode) {
    case kLeafForward:
      position = u16(position + o.nSpeed);
      if (position >= high) {
        o.nTime = kLeafPause;
        o.lmMode = kLeafPauseAtEnd;
      }
      break;
    case kLeafPauseAtEnd:
      // With nSpeed 1 the pause takes two updates (2, 1, 0); with 3 it takes one, as 2 - 3 wraps
      // to 65535, which the signed test reads as -1.
      o.nTime = u16(o.nTime - o.nSpeed);
      if (le_signed(o.nTime, 0)) o.lmMode = kLeafBack;
      break;
    case kLeafBack:
      position = u16(position - o.nSpeed);
      if (position <= low) {
        o.nTime = kLeafPause;
        o.lmMode = kLeafPauseAtStart;
      }
      break;
    case kLeafPauseAtStart:
      o.nTime = u16(o.nTime - o.nSpeed);
      if (le_signed(o.nTime, 0)) o.lmMode = kLeafForward;
      break;
    default:
      break;
  }
}

void leafplat_update(Far<OBJECT> self) {
  OBJECT& o = *self;
  // OBJECT is packed, so nY cannot bind to leaf_step's u16 reference; a local copy goes in and is
  // written back.
  u16 y = o.nY;
  leaf_step(o, y, o.rLimit.nTop, o.rLimit.nBottom);
  o.nY = y;
}

void leafplat_display(Far<OBJECT> self, u16 x, u16 y) {
  OBJECT& o = *self;
  // World minus scroll wraps in 16 bits and is read as signed: 60 - 100 gives -40.
  Sprite(s16(u16(o.nX - x)), s16(u16(o.nY - y)), o.lpFrame);
  o.bDisp = 1;
}

void leafplat_define(Far<OBJECT> self, u16 nStX, u16 nMinY, u16 nMaxY, u16 nSpd) {
  OBJECT& o = *self;
  o.nX = nStX;
  o.nY = nMinY;
  o.rLimit.nTop = nMinY;
  o.rLimit.nBottom = nMaxY;
  o.nSpeed = nSpd;
  o.bOk = 1;
  o.lmMode = 0;
}

}  // namespace zorban
