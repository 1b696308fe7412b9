#pragma once
// BUTTON: a shaded, framed face with a centred label. Enter on it makes the dialog run its
// click step.

#include "src/ui/control.h"

namespace zorban {

Near<CONTROL> button_construct(pc::FarAddr dummy, u16 nX, u16 nY, u16 ncX, u16 ncY);

u16 button_control(Far<CONTROL> self);
// Draws the face and the label; the title is not shown.
void button_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle);

}  // namespace zorban
