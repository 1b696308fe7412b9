#pragma once
// Scrolling the map with the arrow keys while "Move the map" is on.

#include "src/base/word.h"

namespace zorban {

// A scroll position kept at 0 or more, read as signed; there is no upper limit.
u16 clamp_scroll(u16 position);
// Two pixels a frame for each arrow held; the scroll position never goes below 0.
void MoveMap();

}  // namespace zorban
