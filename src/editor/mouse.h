#pragma once
// The editor's mouse: set-up and removal of the driver's event routine, and the routine
// itself, which moves the cursor, scrolls the map on right drags, and on the left button
// selects, creates, deletes and drags objects of the layer the editor works on.

#include "pc/regs.h"

namespace zorban {

// Saves the driver's state, then resets it, installs MouseInt for every button and motion
// event, sets the 320 x 200 range and reads the cursor. Interrupts stay disabled.
void SetupMouse();
// Hands the driver its state from before SetupMouse, so it calls nothing of the program.
void DelMouse();
// The driver's event routine: AX event flags, BX buttons, CX column, DX row.
void MouseInt(pc::Regs& r);

}  // namespace zorban
