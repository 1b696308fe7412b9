/*
 * Variant of the leaf platform that moves horizontally, running the shared leaf_step on nX between
 * the left and right limits.
 */
#include "src/world/leaf2pla.h"

#include "src/base/binding.h"
#include "src/world/leafplat.h"
#include "src/world/world_data.h"

namespace zorban {

Far<OBJECT> leafplat2_construct(Far<OBJECT>, u16 x, u16 y) {
  return construct_platform(leafplat2_init, x, y);
}

void leafplat2_init(Far<OBJECT> self) {
  init_object_record(self, world_data().TableAddr_LEAFPLAT2);
}

void leafplat2_update(Far<OBJECT> self) {
  OBJECT& o = *self;
  // The step works on a local copy, stored back afterwards.
  u16 x = o.nX;
  leaf_step(o, x, o.rLimit.nLeft, o.rLimit.nRight);
  o.nX = x;
}

}  // namespace zorban
