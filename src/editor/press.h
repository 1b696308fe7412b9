#pragma once
// A left press on the layer the editor works on: it keeps the selection inside the selected
// object's rInit, otherwise selects what lies under the cursor; with Backspace it deletes the
// object hit, with Left Shift it creates one.

namespace zorban {

// Does nothing until an edit-mode frame has named the layer.
void left_press();

}  // namespace zorban
