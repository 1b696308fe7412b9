#pragma once
// The frame routine: draws one frame into the back buffer and runs the frame's logic, in play
// mode or in edit mode as bEdit says.

#include "src/base/refs.h"

namespace zorban {

struct MAP;

void Editor(Far<MAP> lpMap);

}  // namespace zorban
