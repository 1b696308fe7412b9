#pragma once
// NUMEDIT: a framed field in which the user types a number. nValue follows the text after
// every keystroke, and stays 0 until the first one.

#include "src/ui/textedit.h"

namespace zorban {

Near<CONTROL> numedit_construct(pc::FarAddr dummy, u16 nX, u16 nY, u16 ncX, u16 ncY);

u16 numedit_control(Far<CONTROL> self);
// Writes the number as decimal text; nValue is not changed.
void numedit_set(Far<CONTROL> self, u16 wValue);

}  // namespace zorban
