#pragma once
// NUM: a number shown as text without a frame; it never takes the focus.

#include "src/ui/text.h"

namespace zorban {

Near<CONTROL> num_construct(pc::FarAddr dummy, u16 nX, u16 nY, u16 ncX, u16 ncY);

// Writes the number as decimal text; nValue is not changed.
void num_set(Far<CONTROL> self, u16 wValue);
void num_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle);
u16 num_getfocus(Far<CONTROL> self, u16 nDirection);

}  // namespace zorban
