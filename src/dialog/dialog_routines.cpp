/*
 * Registers the dialog routines; until then, a call through their handles is a program fault.
 */
#include "src/base/routines.h"
#include "src/dialog/dialog.h"

namespace zorban {

void add_dialog_routines(RoutineTable& t) {
  ZORBAN_ROUTINE(t, dialog_destroy);
  ZORBAN_ROUTINE(t, dialog_update);
  ZORBAN_ROUTINE(t, dialog_display);
  ZORBAN_ROUTINE(t, DONOTHING);
}

}  // namespace zorban
