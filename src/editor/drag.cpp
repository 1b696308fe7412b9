/*
 * Applies one mouse step to the selected object, with the drag mode choosing what moves or grows.
 * Coordinates are u16 and wrap, so a negative step is a plain addition, while edges are compared
 * as signed.
 */
#include "src/editor/drag.h"

#include "src/base/binding.h"
#include "src/editor/editor_data.h"
#include "src/world/object.h"

namespace zorban {

namespace {

constexpr u16 kNarrowest = 2;

void move_rect(RECT& r, i16 dx, i16 dy) {
  r.nLeft = u16(r.nLeft + dx);
  r.nRight = u16(r.nRight + dx);
  r.nTop = u16(r.nTop + dy);
  r.nBottom = u16(r.nBottom + dy);
}

void size_rect(RECT& r, i16 dx, i16 dy) {
  r.nRight = u16(r.nRight + dx);
  r.nBottom = u16(r.nBottom + dy);
  // With left 100 and right 105, dx = -10 gives 95, so right becomes 102.
  if (le_signed(r.nRight, r.nLeft)) r.nRight = u16(r.nLeft + kNarrowest);
  if (le_signed(r.nBottom, r.nTop)) r.nBottom = u16(r.nTop + kNarrowest);
}

}  // namespace

void drag_selected(i16 dx, i16 dy) {
  // The caller must have checked bObjSel, since the selection is dereferenced whatever the mode.
  OBJECT& o = *editor_data().lpSelObj;
  switch (editor_data().nEditMode) {
    case kDragObject:
      o.nX = u16(o.nX + dx);
      o.nY = u16(o.nY + dy);
      move_rect(o.rLimit, dx, dy);
      move_rect(o.rInit, dx, dy);
      break;
    case kDragInit:
      move_rect(o.rInit, dx, dy);
      break;
    case kSizeInit:
      size_rect(o.rInit, dx, dy);
      break;
    case kSizeLimit:
      size_rect(o.rLimit, dx, dy);
      break;
    default:
      break;
  }
}

}  // namespace zorban
