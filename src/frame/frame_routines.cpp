/*
 * Adds the two interrupt handlers to the routine table and builds that table from seven add
 * functions, once, on the first routine_table() call.
 */
#include "src/base/routines.h"
#include "src/frame/int.h"

namespace zorban {

void add_frame_routines(RoutineTable& t) {
  ZORBAN_ROUTINE(t, key_handler);
  ZORBAN_ROUTINE(t, clk_handler);
}

const RoutineTable& routine_table() {
  static const RoutineTable table = [] {
    RoutineTable t;
    add_frame_routines(t);
    add_display_routines(t);
    add_world_routines(t);
    add_runtime_routines(t);
    add_ui_routines(t);
    add_dialog_routines(t);
    add_editor_routines(t);
    return t;
  }();
  return table;
}

}  // namespace zorban
