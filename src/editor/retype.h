#pragma once
// Retyping: an object replaced by one of another class in its place in the list, with its
// fields, so that it keeps its place, rectangles and speed and moves as its new class.

#include "src/base/refs.h"

namespace zorban {

struct OBJECT;

// The new object starts at the top-left corner of its rLimit in its first movement state
// and takes over the selection. The new object is built before the old one is released:
// when it cannot be built, or would leave a dialog no room in the arena, nothing changes.
void ChangeType(Far<OBJECT> lpObj, u16 type);

}  // namespace zorban
