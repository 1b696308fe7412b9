#pragma once
// Room in the arena for the option menu. The editor puts up one dialog at a time, always after
// it has destroyed the one before, and the menu is the one it must always be able to build
// again (STOP, F12): the others may fail for want of room, as dialog_construct does. Before
// the mouse adds an object, or retyping replaces one, the change is tried on the arena, the
// current dialog is taken out, and the menu's allocations are made as its plan lists them
// (dialog_allocations), fragmentation included; then the arena is put back as it was.

#include "src/base/refs.h"

namespace zorban {

struct OBJECT;

// Whether the menu could still be built with one more object in the arena.
bool room_after_creating();
// The same when old is released and a new object made in its stead, as retyping does.
bool room_after_retyping(Far<OBJECT> old);

}  // namespace zorban
