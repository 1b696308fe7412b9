/*
 * Turns a press of the left button into a new selection, drag mode or object list. The selected
 * object's rInit is tested first, and a hit there ends the press before Backspace or Left Shift is
 * looked at. Otherwise the layer's objects are tested, and both keys act on that result.
 */
#include "src/editor/press.h"

#include "pc/scan_codes.h"
#include "src/base/binding.h"
#include "src/base/keys.h"
#include "src/editor/arena_room.h"
#include "src/editor/editor_data.h"
#include "src/editor/selection.h"
#include "src/runtime/malloc.h"
#include "src/world/createob.h"
#include "src/world/mapo.h"

namespace zorban {

namespace {

void select(Far<OBJECT> o) {
  editor_data().lpSelObj = o;
  editor_data().bObjSel = 1;
}

void deselect() {
  editor_data().lpSelObj = {};
  editor_data().bObjSel = 0;
}

void delete_object(Far<OBJECT> o) {
  // Both neighbours are relinked while o's links can still be read. lpPrev is followed untested,
  // so an object must have a node before it.
  Far<OBJECT> next = follow(o->lpNext);
  follow(o->lpPrev)->lpNext = o->lpNext;
  if (!next.null()) next->lpPrev = o->lpPrev;
  zorban::free(o.off);
}

// Refused, silently, when the new object would leave the menu no room in the arena.
void create_object(MAP& map) {
  const EditorData& e = editor_data();
  if (!room_after_creating()) return;
  // Adding the scroll position turns the cursor into a world position: column 100 with nX 40 gives
  // 140.
  Far<OBJECT> o = CreateObject(u16(e.nType), u16(e.nEditX + map.nX), u16(e.nEditY + map.nY));
  if (o.null()) return;
  o->nPriority = e.nPrio;
  object_add(o, list_head(map), e.nPrio);
}

}  // namespace

void left_press() {
  EditorData& e = editor_data();
  if (e.lpSelMap.null()) return;
  if (e.bObjSel) {
    u16 hit = GetSelection2(e.lpSelMap, e.lpSelObj, e.nEditX, e.nEditY);
    if (hit != kNoHit) {
      e.nEditMode = hit == kHitCorner ? kSizeInit : kDragInit;
      return;
    }
  }
  Selection s = GetSelection(e.lpSelMap, e.nEditX, e.nEditY);
  if (s.nHit != kNoHit) {
    select(s.lpObj);
    // A hit elsewhere in the box leaves the drag mode as it was.
    if (s.nHit == kHitCorner) e.nEditMode = kSizeLimit;
    if (test_key(pc::scan::kBackspace)) {
      delete_object(s.lpObj);
      // The selection must not go on naming the released block.
      deselect();
    }
  } else {
    deselect();
  }
  if (test_key(pc::scan::kLeftShift)) create_object(*e.lpSelMap);
}

}  // namespace zorban
