#pragma once
// The object factory and the standard values every new object starts from.

#include "src/world/object.h"

namespace zorban {

// Type codes of CreateObject.
inline constexpr u16 kTypeLeafplat = 0;   // moves up and down
inline constexpr u16 kTypeLeafplat2 = 1;  // moves left and right

// A LEAFPLAT for type 0, a LEAFPLAT2 for type 1, at (x, y); null for any other type or when
// the arena has no room.
Far<OBJECT> CreateObject(u16 type, u16 x, u16 y);
void StandardVals(Far<OBJECT> self, u16 x, u16 y);

}  // namespace zorban
