#pragma once
// Hit tests at a cursor position: which object of a layer lies under it, and where the
// cursor lies on one object's rInit. Positions are turned into the layer's world by adding
// its scroll position; every comparison is signed.

#include "src/base/refs.h"
#include "src/ui/rect.h"

namespace zorban {

struct MAP;
struct OBJECT;

inline constexpr u16 kNoHit = 0;
inline constexpr u16 kHitInside = 1;
// The bottom-right 8 x 8 corner of the rectangle tested.
inline constexpr u16 kHitCorner = 2;

struct Selection {
  u16 nHit;
  Far<OBJECT> lpObj;  // with kHitInside or kHitCorner
};

// An object's box for selection and outlines: 32 pixels from its position, edges included.
RECT object_box(const OBJECT& o);
// The first editable object whose box holds the point, in list order; kHitCorner when the
// point also lies on the corner of that object's rLimit.
Selection GetSelection(Far<MAP> lpMap, i16 x, i16 y);
// The point against lpObj's rInit, whatever its bOk.
u16 GetSelection2(Far<MAP> lpMap, Far<OBJECT> lpObj, i16 x, i16 y);

}  // namespace zorban
