#pragma once
// LEAFPLAT2: the leaf platform that travels left and right inside rLimit; a LEAFPLAT in all
// but its update (state 0 moves right, 1 left; 3 pauses at the right end, 2 at the left).

#include "src/world/object.h"

namespace zorban {

// A LEAFPLAT2 with the standard values at (x, y), or null when the arena has no room.
Far<OBJECT> leafplat2_construct(Far<OBJECT> self, u16 x, u16 y);
void leafplat2_init(Far<OBJECT> self);
void leafplat2_update(Far<OBJECT> self);

}  // namespace zorban
