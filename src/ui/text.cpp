/*
 * Stores and draws a line of text. text_copy is the bounded copy behind Set here and in the edit
 * controls, and text_display adds szStr to the base drawing.
 */
#include "src/ui/text.h"

#include "src/base/binding.h"
#include "src/runtime/sprintf.h"
#include "src/ui/box.h"
#include "src/ui/ui_data.h"

namespace zorban {

Near<CONTROL> text_construct(pc::FarAddr, u16 nX, u16 nY, u16 ncX, u16 ncY) {
  Near<CONTROL> n =
      control_allocate(sizeof(TEXT), near_of(&ui_data().controls.TableAddr_TEXT), nX, nY, ncX, ncY);
  if (n) n->nBorder = 1;
  return n;
}

u16 text_copy(TEXT& text, Near<char> pStr, u16 nMax) {
  u16 n = 0;
  for (; n < nMax; ++n) {
    char ch = *data_segment_record<char>(u16(pStr.off + n));
    if (ch == 0) break;
    text.szStr[n] = ch;
  }
  // The terminator lands at index nMax for a long string, so nMax may be at most kTextCapacity.
  text.szStr[n] = 0;
  return n;
}

void text_set(Far<CONTROL> self, u16 wValue) {
  // The 16-bit value is taken as a near address, not as a number.
  text_copy(as<TEXT>(self), Near<char>{wValue}, kTextCapacity);
}

void text_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle) {
  control_display(self, nX, nY, nStyle);
  TEXT& text = as<TEXT>(self);
  u16 w = u16(text.rRect.nRight - 2);
  Near<char> str = near_of(text.szStr);
  if (nStyle != kStyleCurrent) {
    print_prefix(str, w, text.nX, text.nY);
    return;
  }
  // The current control follows the end of the text and shows one character more.
  u16 len = strlen(str);
  u16 shown = u16(w + 1);
  // With nRight 12, w is 10 and shown is 11, so a 15-character text starts at its fifth character.
  if (len > shown) str.off = u16(str.off + len - shown);
  Print(str, text.nX, text.nY);
}

u16 text_getfocus(Far<CONTROL>, u16 nDirection) {
  return nDirection;
}

}  // namespace zorban
