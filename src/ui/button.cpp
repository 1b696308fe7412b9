/*
 * Builds, polls and draws a push button. Polling goes straight to control_control, so Enter and
 * Tab act as on a plain control; construction and drawing are the button's own. Display first
 * stores the text origin in nX and nY, then places szStr relative to it.
 */
#include "src/ui/button.h"

#include "src/base/binding.h"
#include "src/runtime/sprintf.h"
#include "src/ui/box.h"
#include "src/ui/ui_data.h"

namespace zorban {

namespace {
constexpr u8 kFaceNormal = 0xB1;   // medium shade
constexpr u8 kFaceCurrent = 0xB2;  // dark shade
}  // namespace

Near<CONTROL> button_construct(pc::FarAddr, u16 nX, u16 nY, u16 ncX, u16 ncY) {
  return control_allocate(sizeof(BUTTON), near_of(&ui_data().controls.TableAddr_BUTTON), nX, nY,
                          ncX, ncY);
}

u16 button_control(Far<CONTROL> self) {
  return control_control(self);
}

void button_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle) {
  BUTTON& b = as<BUTTON>(self);
  u16 x = u16(b.rRect.nLeft + nX);
  u16 y = u16(b.rRect.nTop + nY);
  u16 w = b.rRect.nRight;
  if (b.nBorder == 0) {
    b.nX = u16(x + 1);
    b.nY = u16(y + 1);
    if (nStyle == kStyleNormal) DrawBoxX(x, y, w, b.rRect.nBottom, kFaceNormal);
    if (nStyle == kStyleCurrent) DrawBoxX(x, y, w, b.rRect.nBottom, kFaceCurrent);
    if (nStyle == kStylePressed) DrawBoxSel(x, y, w, b.rRect.nBottom);
  } else {
    b.nX = x;
    b.nY = y;
  }
  Near<char> label = near_of(b.szStr);
  // Both halves round down: with w 12 and a four-letter label the text starts 5 - 2 = 3 columns
  // right of nX.
  Print(label, u16(b.nX + u16(w - 2) / 2 - strlen(label) / 2), b.nY);
}

}  // namespace zorban
