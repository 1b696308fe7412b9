/*
 * Draws the editing aids from the selection, the cursor and the drag mode. Outlines start from
 * world coordinates and have the layer's scroll position subtracted, while the cursor is already
 * in back-buffer pixels.
 */
#include "src/editor/overlay.h"

#include "sprites/sprite_numbers.h"
#include "src/base/binding.h"
#include "src/display/sprite.h"
#include "src/editor/editor_data.h"
#include "src/editor/selection.h"
#include "src/ui/rectangl.h"
#include "src/world/mapo.h"

namespace zorban {

namespace {

// Palette indices.
constexpr u16 kBoxColour = 9;
constexpr u16 kLimitColour = 10;
constexpr u16 kInitColour = 140;

// r in world coordinates, drawn at its place on the screen.
void outline(const RECT& r, const MAP& map, u16 colour) {
  // The difference wraps and is then read as signed: nLeft 100 with nX 130 gives 65506, which is
  // -30, so a box partly off the left edge keeps its place.
  Rectangle(s16(u16(r.nLeft - map.nX)), s16(u16(r.nTop - map.nY)), s16(u16(r.nRight - map.nX)),
            s16(u16(r.nBottom - map.nY)), colour);
}

bool is_selected(Far<OBJECT> o) {
  const EditorData& e = editor_data();
  return e.bObjSel != 0 && e.lpSelObj.off == o.off;
}

}  // namespace

void DisplayRect(Far<MAP> lpMap) {
  const MAP& map = *lpMap;
  ListWalk walk;
  for (Far<OBJECT> o = walk.next(map.obFirst.lpNext); !o.null(); o = walk.next(o->lpNext)) {
    // GetSelection skips the same objects, so what has no outline cannot be picked either.
    if (o->bOk == 0) continue;
    if (is_selected(o)) {
      outline(o->rLimit, map, kLimitColour);
      outline(object_box(*o), map, kBoxColour);
      // Drawn last, so its colour is the one left where edges coincide.
      outline(o->rInit, map, kInitColour);
    } else {
      outline(object_box(*o), map, kBoxColour);
    }
  }
}

void ShowCursor() {
  switch (editor_data().nEditMode) {
    case kDragObject:
    case kDragInit:
      Sprite(editor_data().nEditX, editor_data().nEditY, SpriteRef::of(sprite::CUR1_0x0));
      break;
    case kSizeInit:
    case kSizeLimit:
      Sprite(editor_data().nEditX, editor_data().nEditY, SpriteRef::of(sprite::CUR2_0x0));
      break;
    default:
      break;
  }
}

}  // namespace zorban
