/*
 * Shows a number as plain text: num_set formats it into szStr, and drawing and focus pass to the
 * TEXT routines, as NUM is the same record type.
 */
#include "src/ui/num.h"

#include "src/base/binding.h"
#include "src/runtime/sprintf.h"
#include "src/ui/ui_data.h"

namespace zorban {

Near<CONTROL> num_construct(pc::FarAddr, u16 nX, u16 nY, u16 ncX, u16 ncY) {
  Near<CONTROL> n =
      control_allocate(sizeof(NUM), near_of(&ui_data().controls.TableAddr_NUM), nX, nY, ncX, ncY);
  // A non-zero border flag makes the display skip the frame.
  if (n) n->nBorder = 1;
  return n;
}

void num_set(Far<CONTROL> self, u16 wValue) {
  sprintf(near_of(as<NUM>(self).szStr), near_of(ui_data().controls.szIn), {wValue});
}

void num_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle) {
  text_display(self, nX, nY, nStyle);
}

u16 num_getfocus(Far<CONTROL> self, u16 nDirection) {
  return text_getfocus(self, nDirection);
}

}  // namespace zorban
