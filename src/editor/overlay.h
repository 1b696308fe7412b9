#pragma once
// What the mouse shows while objects are edited, drawn into the back buffer over the layers:
// the outlines of the editable objects and the cursor picture of the drag mode.

#include "src/base/refs.h"

namespace zorban {

struct MAP;

// Every editable object's box; for the selected one also its rLimit and rInit.
void DisplayRect(Far<MAP> lpMap);
// CUR1_0x0 in drag modes 1 and 2, CUR2_0x0 in modes 3 and 4, at (nEditX, nEditY), clipped
// as every sprite is. Nothing under it is saved: the next frame draws over it.
void ShowCursor();

}  // namespace zorban
