#pragma once
// The editor's dialogs: the one current dialog of edit mode, and the option menu's handlers,
// which switch between the menu, the track dialog, moving the map and moving the objects.

#include "src/dialog/dialog.h"

namespace zorban {

// Builds a dialog from the template, draws it over what the text screen shows and makes it
// the current one; with no room for it in the arena, no dialog is current.
void show_dialog(const DIALOGHEADER& t);
// Destroys the current dialog, if there is one.
void destroy_dialog();
// One step of the current dialog.
void update_dialog();

// pCode of the menu: the "Update:" list shows the setting in force.
void InitMenu(Far<DIALOG> Dialog);
// pChange of "Update:": "Off" freezes the objects in edit mode, "On" runs them. Returns 1.
u16 ChangeUpdate(Far<CONTROL> ListBox);
// pClick of the option list. Returns 0: the dialog that called it may be gone.
u16 Select(Far<CONTROL> ListBox);
// pClick of "STOP": back to the menu, map and object moves off. Returns 0.
u16 Stop(Far<CONTROL> Button);

}  // namespace zorban
