#pragma once
// Left drags of the selected object, as the drag mode says.

#include "src/base/word.h"

namespace zorban {

// Moves the selected object, moves its rInit, or sizes its rInit or rLimit by (dx, dy). A
// sized rectangle keeps its right edge at least 2 past its left, its bottom 2 below its top.
void drag_selected(i16 dx, i16 dy);

}  // namespace zorban
