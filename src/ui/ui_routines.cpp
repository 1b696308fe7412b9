/*
 * Enters the control routines in the routine table, grouped by class. The entries match the
 * routines that the method tables in ControlsData name, so the two lists have to be kept in step.
 * Constructors are absent because no slot refers to them.
 */
#include "src/base/routines.h"
#include "src/ui/button.h"
#include "src/ui/control.h"
#include "src/ui/listbox.h"
#include "src/ui/num.h"
#include "src/ui/numedit.h"
#include "src/ui/text.h"
#include "src/ui/textedit.h"

namespace zorban {

void add_ui_routines(RoutineTable& t) {
  ZORBAN_ROUTINE(t, control_destroy);
  ZORBAN_ROUTINE(t, control_control);
  ZORBAN_ROUTINE(t, control_display);
  ZORBAN_ROUTINE(t, control_set);
  ZORBAN_ROUTINE(t, control_getfocus);
  ZORBAN_ROUTINE(t, control_settitle);
  ZORBAN_ROUTINE(t, text_display);
  ZORBAN_ROUTINE(t, text_set);
  ZORBAN_ROUTINE(t, text_getfocus);
  ZORBAN_ROUTINE(t, textedit_control);
  ZORBAN_ROUTINE(t, textedit_display);
  ZORBAN_ROUTINE(t, textedit_set);
  ZORBAN_ROUTINE(t, textedit_getfocus);
  ZORBAN_ROUTINE(t, num_display);
  ZORBAN_ROUTINE(t, num_set);
  ZORBAN_ROUTINE(t, num_getfocus);
  // Two entries suffice for NUMEDIT, whose other slots name base and TEXTEDIT routines.
  ZORBAN_ROUTINE(t, numedit_control);
  ZORBAN_ROUTINE(t, numedit_set);
  // The button likewise adds just polling and drawing to the base routines.
  ZORBAN_ROUTINE(t, button_control);
  ZORBAN_ROUTINE(t, button_display);
  ZORBAN_ROUTINE(t, listbox_destroy);
  ZORBAN_ROUTINE(t, listbox_control);
  ZORBAN_ROUTINE(t, listbox_display);
  ZORBAN_ROUTINE(t, listbox_add);
  ZORBAN_ROUTINE(t, listbox_remove);
  ZORBAN_ROUTINE(t, listbox_setdata);
  ZORBAN_ROUTINE(t, listbox_getitem);
  ZORBAN_ROUTINE(t, listbox_getcurrent);
}

}  // namespace zorban
