#pragma once
// The dialog object: built from a template, it owns its controls, draws them on the text
// screen and runs focus, change and click handling one step at a time.

#include <vector>

#include "src/dialog/dialog_records.h"
#include "src/ui/control.h"

namespace zorban {

inline Far<DIALOG> far_dialog(Near<DIALOG> n) {
  return Far<DIALOG>::in_data_segment(n);
}
inline const Table_DIALOG& dialog_methods(Far<DIALOG> self) {
  return *self->Mptr_DIALOG;
}

// A new dialog from the template, not yet drawn; null, with nothing kept, when the arena
// cannot hold all of it.
Near<DIALOG> dialog_construct(Near<DIALOGHEADER> pTemplate);
// The blocks dialog_construct takes from the arena for the template, in its order: the
// dialog, its control table, then each control's record, a list box's followed by its item
// table. A size past 64 KB stays whole: the arena refuses such a block.
std::vector<u32> dialog_allocations(Near<DIALOGHEADER> pTemplate);
// Destroys the controls in table order, then releases the table and the dialog.
void dialog_destroy(Far<DIALOG> self);
// One step of interaction with the focused control.
void dialog_update(Far<DIALOG> self);
// The frame and every control, the focused one as current.
void dialog_display(Far<DIALOG> self);

// The handler for controls that need no reaction.
u16 DONOTHING(Far<CONTROL> control);

// The control at index i of the dialog's table.
Far<CONTROL> dialog_control(const DIALOG& dialog, u16 i);
// The template a live dialog was built from; null for any other dialog.
Near<DIALOGHEADER> dialog_template(Near<DIALOG> dialog);
// "menu", "myDialog", "dobjmove" or "dmapmove" for the program's templates, else null.
const char* template_name(Near<DIALOGHEADER> pTemplate);

}  // namespace zorban
