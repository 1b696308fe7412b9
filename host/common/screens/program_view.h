#pragma once
// What the hosts show of the program's own state: its mode, and whether the editor draws its
// cursor at the mouse's position. Read from the data segment the host was given.

#include "src/frame/data_segment.h"

namespace host {

bool in_edit_mode(const zorban::DataSegment& ds);
// Edit mode with "Move the objects" on: the cursor picture is drawn each frame.
bool draws_mouse_cursor(const zorban::DataSegment& ds);

}  // namespace host
