/*
 * Supplies the behaviour that the control classes share or build on. A constructor gets its record
 * from control_allocate, which ties it to a method table; afterwards calls reach the routines
 * through that table. Polling turns the key state into a result code, and drawing leaves the text
 * origin in nX and nY for derived displays to use.
 */
#include "src/ui/control.h"

#include "pc/scan_codes.h"
#include "src/base/binding.h"
#include "src/base/keys.h"
#include "src/runtime/malloc.h"
#include "src/runtime/sprintf.h"
#include "src/ui/box.h"
#include "src/ui/ui_data.h"

namespace zorban {

namespace {}  // namespace

Near<CONTROL> control_allocate(u16 nSize, Near<Table_CONTROL> table, u16 nX, u16 nY, u16 ncX,
                               u16 ncY) {
  Near<CONTROL> n{zorban::malloc(nSize)};
  if (!n) return n;
  // Only the table and the placement are written here; other fields, such as nBorder and nValue,
  // keep what malloc left in them.
  n->Mptr_CONTROL = table;
  n->rRect = {nX, nY, ncX, ncY};
  return n;
}

Near<CONTROL> control_construct(pc::FarAddr, u16 nX, u16 nY, u16 ncX, u16 ncY) {
  return control_allocate(sizeof(CONTROL), near_of(&ui_data().controls.TableAddr_CONTROL), nX, nY,
                          ncX, ncY);
}

void control_destroy(Far<CONTROL> self) {
  zorban::free(self.off);
}

u16 control_control(Far<CONTROL>) {
  if (test_key(pc::scan::kTab)) {
    wait_key_release(pc::scan::kTab);
    // Shift is read after the wait, so it must still be down when Tab comes up.
    return test_key(pc::scan::kLeftShift) ? kFocusBackward : kFocusForward;
  }
  if (test_key(pc::scan::kEnter)) return kClickResult;
  return kNothing;
}

void control_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle) {
  CONTROL& c = *self;
  u16 x = u16(c.rRect.nLeft + nX);
  u16 y = u16(c.rRect.nTop + nY);
  if (c.nBorder == 0) {
    c.nX = u16(x + 1);
    c.nY = u16(y + 1);
    if (nStyle == kStyleNormal) DrawBoxS(x, y, c.rRect.nRight, c.rRect.nBottom);
    if (nStyle == kStyleCurrent) DrawBox(x, y, c.rRect.nRight, c.rRect.nBottom);
    if (nStyle == kStylePressed) DrawBoxSel(x, y, c.rRect.nRight, c.rRect.nBottom);
  } else {
    c.nX = x;
    c.nY = y;
  }
  // Printed after the box because it lies on the frame's top row and would be overdrawn otherwise.
  Print(near_of(c.szTitle), u16(x + 2), y);
}

void control_set(Far<CONTROL> self, u16 wValue) {
  self->nValue = wValue;
}

u16 control_getfocus(Far<CONTROL>, u16) {
  return 0;
}

void control_settitle(Far<CONTROL> self, Near<char> szTitle) {
  strcpyz(near_of(self->szTitle), szTitle);
}

}  // namespace zorban
