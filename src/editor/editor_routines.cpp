/*
 * Enters the mouse event routine and the menu's handlers in the routine table, from which
 * SetupMouse takes MouseInt's number.
 */
#include "src/base/routines.h"
#include "src/editor/menu.h"
#include "src/editor/mouse.h"

namespace zorban {

void add_editor_routines(RoutineTable& t) {
  ZORBAN_ROUTINE(t, MouseInt);
  ZORBAN_ROUTINE(t, InitMenu);
  ZORBAN_ROUTINE(t, ChangeUpdate);
  ZORBAN_ROUTINE(t, Select);
  ZORBAN_ROUTINE(t, Stop);
}

}  // namespace zorban
