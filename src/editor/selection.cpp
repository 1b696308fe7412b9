/*
 * Finds what the cursor points at by moving its position into the world and testing rectangles
 * there. GetSelection stops at the first match in the layer's list, while GetSelection2 looks at
 * one object's rInit.
 */
#include "src/editor/selection.h"

#include "src/ui/rectangl.h"
#include "src/world/mapo.h"

namespace zorban {

namespace {

constexpr u16 kBoxSize = 32;
constexpr u16 kCornerSize = 8;

struct WorldPoint {
  i16 x;
  i16 y;
};

WorldPoint world_point(Far<MAP> lpMap, i16 x, i16 y) {
  return {s16(u16(x + lpMap->nX)), s16(u16(y + lpMap->nY))};
}

bool on_corner(const RECT& r, WorldPoint p) {
  // With nRight 132 the bound is 124, so x counts from 125 on.
  return p.x > s16(u16(r.nRight - kCornerSize)) && p.y > s16(u16(r.nBottom - kCornerSize));
}

}  // namespace

RECT object_box(const OBJECT& o) {
  return {o.nX, o.nY, u16(o.nX + kBoxSize), u16(o.nY + kBoxSize)};
}

Selection GetSelection(Far<MAP> lpMap, i16 x, i16 y) {
  WorldPoint p = world_point(lpMap, x, y);
  ListWalk walk;
  for (Far<OBJECT> o = walk.next(lpMap->obFirst.lpNext); !o.null(); o = walk.next(o->lpNext)) {
    if (o->bOk == 0 || !IsPoint(object_box(*o), p.x, p.y)) continue;
    // The hit comes from the object's box, but the corner from its rLimit, the rectangle that a
    // corner press will size.
    return {on_corner(o->rLimit, p) ? kHitCorner : kHitInside, o};
  }
  return {kNoHit, {}};
}

u16 GetSelection2(Far<MAP> lpMap, Far<OBJECT> lpObj, i16 x, i16 y) {
  WorldPoint p = world_point(lpMap, x, y);
  if (!IsPoint(lpObj->rInit, p.x, p.y)) return kNoHit;
  return on_corner(lpObj->rInit, p) ? kHitCorner : kHitInside;
}

}  // namespace zorban
